#pragma once
// ZoomableTransition: starts a zoom of the main camera (ZoomableManager::SetZoom) over Duration seconds,
// to ZoomData when HasCustomZoom, else back to the pose the camera had at start; done one frame later.
// The zoom is not waited for: it runs on past the end of the transition.
// JSON: {"type": "ZoomableTransition", "HasCustomZoom": true, "Duration": 2,
//        "ZoomData": {"Position": [0, 1, -8], "Rotation": [0, 0, 0], "FieldOfView": 40}}
#include "Trellis/Transitions/ITransition.h"
#include "Trellis/Zoomable/ZoomData.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

class ZoomableTransition : public ITransition {
public:
    bool HasCustomZoom = false;
    Zoomable::ZoomData ZoomData;
    float Duration = 0.0f;  // seconds, 0 to 60

    Engine::Routine GetTransitionRoutine() override;
    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Transitions
