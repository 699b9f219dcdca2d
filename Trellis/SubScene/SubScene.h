#pragma once
// SubScene: a group of entities inside the main scene (a room, a close-up set) that stays hidden until a
// game's flow enters it. A game derives from it and overrides OnEnter and OnExit; the blackboard holds
// it under its type (a stored component).
//
// Entering shows subSceneHolder, switches its lights on (useCustomLights), runs its transitions to their
// end, then makes its own camera live (useCustomCamera) and calls OnEnter. Leaving hides the holder and
// its lights at once, without transitions, and calls OnExit; it does not bring a previous camera back.
// The holder is hidden when the component is created.
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/routines/Routine.h"
#include "Plinth/BB/StoredSerializedBehaviour.h"
#include "Trellis/Transitions/TransitionDriver.h"
#include "Trellis/VirtualCameras/VirtualCameraRef.h"

namespace Marlow::Trellis::SubScene {

class SubScene : public Plinth::BB::StoredSerializedBehaviour {
public:
    Transitions::TransitionDriver transitionDriver;
    Engine::Ref<Engine::Entity> subSceneHolder;
    bool useCustomCamera = false;
    VirtualCameras::VirtualCameraRef subSceneCamera;
    bool useCustomLights = false;
    std::vector<Engine::Ref<Engine::Light>> lights;

    Engine::Routine EnterSubScene();
    // Done in its first step.
    Engine::Routine ExitSubScene();

    void TurnOnLights();
    void TurnOffLights();

protected:
    SubScene() = default;

    void Awake() override;
    virtual void OnEnter() {}
    virtual void OnExit() {}

private:
    void SetLights(bool on);
};

}  // namespace Marlow::Trellis::SubScene
