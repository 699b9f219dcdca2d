/*
 * Turns on the configured camera inside a coroutine and holds the caller until the resulting blend
 * has had its time. The reference comes from Read, and the routine works on its own copy.
 */
#include "Trellis/Transitions/VirtualCameraTransition.h"

#include "engine/assets/JsonReader.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraBrain.h"

namespace Marlow::Trellis::Transitions {

Engine::Routine VirtualCameraTransition::GetTransitionRoutine() {
    // Copied: the routine may outlive this transition's list.
    const VirtualCameras::VirtualCameraRef camera = Camera;
    camera.TurnOn();
    // The brain is asked for its blend only after this frame, so that the switch made by TurnOn
    // can have reached it.
    co_await Engine::NextFrame();
    Engine::Camera* main = Engine::Camera::main();
    Engine::CameraBrain* brain = main ? main->GetComponent<Engine::CameraBrain>() : nullptr;
    // With no main camera, brain or active blend this is null, and the routine ends after the
    // single frame.
    if (const Engine::CameraBlend* blend = brain ? brain->ActiveBlend() : nullptr)
        co_await Engine::WaitForSeconds(blend->duration);
}

void VirtualCameraTransition::Read(const Engine::JsonReader& json) { json.Get("Camera", Camera); }

}  // namespace Marlow::Trellis::Transitions
