#pragma once
// VirtualCameraBlendTransition: plays a list of camera blends one after the other, each with its own
// style and time, and gives the scene its camera priorities back after each one.
//
// One blend (BlendBetweenCameras): the brain's update mode and default blend and the target camera's
// priority and entity state are remembered; the brain takes the entry's blend as its default and is
// updated by hand, the target gets the highest priority and its entity is switched on; the brain is
// then advanced one update a frame while it blends; when it stops blending all four are restored. They
// are restored too when the routine is stopped midway, so a brain is never left updating by hand.
//
// The brain is the main camera's. With several filming cameras, an entry whose camera the main camera
// does not film (its culling mask leaves out the camera's layer) is played on the brain that does.
//
// JSON: {"type": "VirtualCameraBlendTransition",
//        "Blends": [{"To": "GameTallyCamera", "Blend": {"Style": "EaseInOut", "Time": 0.3}}]}
#include <vector>

#include "engine/vcam/CameraBrain.h"
#include "Trellis/Transitions/ITransition.h"
#include "Trellis/Transitions/VirtualCameraTransitionBlend.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

class VirtualCameraBlendTransition : public ITransition {
public:
    std::vector<VirtualCameraTransitionBlend> Blends;

    Engine::Routine GetTransitionRoutine() override;
    static Engine::Routine BlendBetweenCameras(Engine::CameraBrain* brain, VirtualCameraTransitionBlend blend);

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Transitions
