#pragma once
// InteractableObject: an object on the course that reacts when the runner touches it. It sits on an
// entity with a trigger collider; Hazard, PowerUp and FinishLine beside it say what the touch does.
//
// A collider entering the trigger counts as the player when its layer is in Player and a
// RunnerController is on its entity or a parent; as a fader when its layer is in Fader and a Fader is
// there. Each is reported once per object, however often the collider comes back. The player counts
// only once the object is enabled (Enable, usually when the run starts); a fader counts at any time.
// Both masks are empty until set: set them to the layers of the runner's collider and its fading volume.
#include "Trellis/Runner/RunnerEvents.h"
#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/physics/Layers.h"
#include "engine/physics/TriggerHandler.h"

namespace Marlow::Trellis::Runner {

class InteractableObject : public Engine::Component, public Engine::ITriggerHandler {
public:
    bool EnableOnStart = true;
    int Player = Engine::LayerMasks::Nothing;
    int Fader = Engine::LayerMasks::Nothing;

    Engine::Event<> OnObjectEnabled;
    RunnerControllerEvent OnPlayerHit;
    FaderEvent OnFaderHit;

    // The first call enables the object and raises OnObjectEnabled; later calls do nothing.
    void Enable();
    bool IsObjectEnabled() const { return isEnabled; }
    bool AlreadyHitPlayer() const { return alreadyHitPlayer; }
    bool AlreadyHitFader() const { return alreadyHitFader; }

    void OnTriggerEnter(Engine::Collider* other) override;

private:
    bool alreadyHitPlayer = false;
    bool alreadyHitFader = false;
    bool isEnabled = false;
};

}  // namespace Marlow::Trellis::Runner
