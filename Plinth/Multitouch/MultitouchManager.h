#pragma once
// MultitouchManager: owns the engine's multitouch flag. When created it applies the game's default;
// level phases switch it per phase, always within MultitouchSettings' supportMultitouch limit.
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::Multitouch {

class MultitouchManager : public SingletonBehaviour<MultitouchManager> {
public:
    // Sets the flag, but only when the game supports multitouch; otherwise multitouch stays off.
    void SetMultitouch(bool enabled);
    // Applies the default: on only when supported and on by default.
    void ShouldUseMultitouch();

protected:
    void Awake() override;
};

}  // namespace Marlow::Plinth::Multitouch
