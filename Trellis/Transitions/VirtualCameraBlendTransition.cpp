/*
 * Plays each listed blend by temporarily taking over a camera brain and the target camera.
 * GetTransitionRoutine picks a brain for each entry and awaits BlendBetweenCameras, which borrows
 * the two, drives the brain frame by frame and gives them back through a destructor. One entry's
 * state is therefore restored before the next entry borrows anything.
 */
#include "Trellis/Transitions/VirtualCameraBlendTransition.h"

#include <limits>

#include "engine/assets/JsonReader.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCameraRegistry.h"

namespace Marlow::Trellis::Transitions {

namespace {

// False for a missing brain or one without an output camera. The camera itself must not be null,
// which BrainFor checks first.
bool Films(const Engine::CameraBrain* brain, const Engine::VirtualCamera* camera) {
    const Engine::Camera* output = brain ? brain->OutputCamera() : nullptr;
    return output && output->IsLayerVisible(camera->GetEntity()->layer());
}

// The main camera's brain, unless another brain films the camera and it does not.
Engine::CameraBrain* BrainFor(Engine::CameraBrain* mainBrain, const Engine::VirtualCamera* camera) {
    // If the main camera leaves out the target's layer, the loop takes the first brain whose
    // output shows it. A null target keeps the main brain, and BlendBetweenCameras then reports
    // it.
    if (!camera || Films(mainBrain, camera)) return mainBrain;
    for (Engine::CameraBrain* brain : Engine::VirtualCameraRegistry::Of().brains)
        if (Films(brain, camera)) return brain;
    return mainBrain;
}

// Gives back what a blend borrowed, when the blend ends or its routine is stopped.
struct BorrowedCameras {
    // These fields must be filled before the brain or target is changed, because the destructor
    // writes them all back. Brain and target are restored independently, so losing one does not
    // keep the other from being restored.
    Engine::Ref<Engine::CameraBrain> brain;
    Engine::Ref<Engine::VirtualCamera> target;
    Engine::BrainUpdateMethod updateMethod = Engine::BrainUpdateMethod::LateUpdate;
    Engine::BlendDefinition defaultBlend;
    int priority = 0;
    bool wasActive = false;

    ~BorrowedCameras() {
        if (Engine::CameraBrain* b = brain.Get()) {
            b->updateMethod = updateMethod;
            b->defaultBlend = defaultBlend;
        }
        if (Engine::VirtualCamera* t = target.Get()) {
            t->priority = priority;
            t->GetEntity()->SetActive(wasActive);
        }
    }
};

}  // namespace

Engine::Routine VirtualCameraBlendTransition::GetTransitionRoutine() {
    // Copied: the routine may outlive this transition's list.
    const std::vector<VirtualCameraTransitionBlend> blends = Blends;
    // An empty list ends here, before the brain check, so it logs no error.
    if (blends.empty()) co_return;
    Engine::Camera* main = Engine::Camera::main();
    Engine::CameraBrain* mainBrain = main ? main->GetComponent<Engine::CameraBrain>() : nullptr;
    if (!mainBrain) {
        Engine::Log::Error("A camera brain is required for virtual-camera transitions: the main camera (tagged "
                           "\"MainCamera\") has no CameraBrain, so the blends are skipped.");
        co_return;
    }
    // Held as a Ref because the brain may be destroyed during an earlier blend; Get then gives
    // null, and an entry for which no other brain is found is reported and skipped.
    const Engine::Ref<Engine::CameraBrain> mainRef(mainBrain);
    for (const VirtualCameraTransitionBlend& blend : blends) {
        Engine::VirtualCamera* target = blend.Target();
        co_await BlendBetweenCameras(BrainFor(mainRef.Get(), target), blend);
    }
}

Engine::Routine VirtualCameraBlendTransition::BlendBetweenCameras(Engine::CameraBrain* brain,
                                                                  VirtualCameraTransitionBlend blend) {
    Engine::VirtualCamera* target = blend.Target();
    if (!brain || !target) {
        Engine::Log::Error(!brain ? std::string("A camera blend needs a camera brain; this one is skipped.")
                                  : "A camera blend names no virtual camera that is there (\"" + blend.ToName +
                                        "\"); it is skipped.");
        co_return;
    }
    BorrowedCameras borrowed;
    borrowed.brain.Reset(brain);
    borrowed.target.Reset(target);
    borrowed.updateMethod = brain->updateMethod;
    borrowed.defaultBlend = brain->defaultBlend;
    borrowed.priority = target->priority;
    borrowed.wasActive = target->GetEntity()->activeSelf();

    brain->defaultBlend = blend.Blend;
    // From here the brain advances through the loop's ManualUpdate calls.
    brain->updateMethod = Engine::BrainUpdateMethod::ManualUpdate;
    target->priority = std::numeric_limits<int>::max();
    target->GetEntity()->SetActive(true);

    while (true) {
        // Both objects are checked again after each wait, since either may be destroyed between
        // frames. IsBlending is asked only after an update, so at least one update runs, and the
        // loop ends right there if nothing is blending.
        co_await Engine::NextFrame();
        Engine::CameraBrain* b = borrowed.brain.Get();
        if (!b || !borrowed.target) break;
        b->ManualUpdate();
        if (!b->IsBlending()) break;
    }
}

void VirtualCameraBlendTransition::Read(const Engine::JsonReader& json) { json.GetList("Blends", Blends); }

}  // namespace Marlow::Trellis::Transitions
