#pragma once
// SFXComponent: one SFXPlay that events can play and stop.
#include "engine/core/Component.h"
#include "Plinth/SFX/SFXPlay.h"

namespace Marlow::Plinth::SFX {

class SFXComponent : public Engine::Component {
public:
    SFXPlay SFX;

    void Play() const { SFX.Play(); }
    void Stop() const { SFX.Stop(); }
};

}  // namespace Marlow::Plinth::SFX
