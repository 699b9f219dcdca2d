/*
 * Switches a sub-scene's holder and lights, with entry as a routine that suspends while the
 * transitions run. Holder and lights go on before that wait, the camera and OnEnter follow it.
 */
#include "Trellis/SubScene/SubScene.h"

namespace Marlow::Trellis::SubScene {

void SubScene::Awake() {
    StoredSerializedBehaviour::Awake();
    if (Engine::Entity* holder = subSceneHolder.Get()) holder->SetActive(false);
}

Engine::Routine SubScene::EnterSubScene() {
    if (Engine::Entity* holder = subSceneHolder.Get()) holder->SetActive(true);
    if (useCustomLights && !lights.empty()) TurnOnLights();
    // Awaited from another component's routine, this one may be destroyed while its transitions run.
    const Engine::Ref<SubScene> self(this);
    // Passing itself as owner ties parallel transitions to this component, so they stop when it is
    // deactivated or destroyed.
    co_await transitionDriver.ExecuteTransition(this);
    if (!self) co_return;
    if (useCustomCamera) subSceneCamera.TurnOn();
    OnEnter();
}

Engine::Routine SubScene::ExitSubScene() {
    if (Engine::Entity* holder = subSceneHolder.Get()) holder->SetActive(false);
    if (useCustomLights && !lights.empty()) TurnOffLights();
    OnExit();
    co_return;
}

void SubScene::TurnOnLights() { SetLights(true); }
void SubScene::TurnOffLights() { SetLights(false); }

// Entries whose light is gone are skipped.
void SubScene::SetLights(bool on) {
    for (const auto& light : lights)
        if (Engine::Light* l = light.Get()) l->SetEnabled(on);
}

}  // namespace Marlow::Trellis::SubScene
