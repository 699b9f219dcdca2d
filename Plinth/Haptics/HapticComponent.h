#pragma once
// HapticComponent: one Haptic that events can play and stop.
#include "engine/core/Component.h"
#include "Plinth/Haptics/Haptic.h"

namespace Marlow::Plinth::Haptics {

class HapticComponent : public Engine::Component {
public:
    Marlow::Plinth::Haptics::Haptic Haptic;

    void Play() const { Haptic.Play(); }
    void Stop() const { Haptic.Stop(); }
};

}  // namespace Marlow::Plinth::Haptics
