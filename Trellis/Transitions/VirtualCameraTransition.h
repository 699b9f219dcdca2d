#pragma once
// VirtualCameraTransition: switches to the camera with an address (VirtualCameraRef::TurnOn), waits one
// frame, then, when the main camera's brain is blending, waits that blend's duration.
// JSON: {"type": "VirtualCameraTransition", "Camera": {"CameraAddress": "Data/Cameras/Close"}}
#include "Trellis/Transitions/ITransition.h"
#include "Trellis/VirtualCameras/VirtualCameraRef.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

class VirtualCameraTransition : public ITransition {
public:
    VirtualCameras::VirtualCameraRef Camera;

    Engine::Routine GetTransitionRoutine() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Transitions
