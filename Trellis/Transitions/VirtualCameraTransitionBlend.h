#pragma once
// VirtualCameraTransitionBlend: one step of a VirtualCameraBlendTransition: the virtual camera to blend
// to and the blend to use.
//
// Code sets `To`. Content names the camera by its entity's name, found in the loaded scenes (inactive
// entities included) when the blend runs:
//   {"To": "GameTallyCamera", "Blend": {"Style": "EaseInOut", "Time": 0.3}}
//   {"To": "Close", "Blend": {"Style": "Custom", "Time": 1, "CustomCurve": [[0, 0], [0.3, 0.8], [1, 1]]}}
// Styles: Cut, Linear, EaseInOut, EaseIn, EaseOut, Custom. Time is in seconds, 0 to 60.
#include <string>

#include "engine/core/Ref.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/VirtualCamera.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::Transitions {

class VirtualCameraTransitionBlend {
public:
    Engine::Ref<Engine::VirtualCamera> To;
    // The entity name content gives for `To`.
    std::string ToName;
    Engine::BlendDefinition Blend;

    // `To`, else the first virtual camera on an entity named ToName; null when neither is there.
    Engine::VirtualCamera* Target() const;

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::Transitions
