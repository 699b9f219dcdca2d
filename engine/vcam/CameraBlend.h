#pragma once
// CameraBlend: a blend in progress from one pose to a virtual camera.
#include "engine/core/Ref.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraPose.h"

namespace Engine {

class VirtualCamera;

struct CameraBlend {
    // The outgoing camera while it is alive and the blend did not start inside another blend; its
    // pose keeps moving. Otherwise fromPose, where the camera was when the blend began.
    Ref<VirtualCamera> from;
    CameraPose fromPose;
    Ref<VirtualCamera> to;
    BlendDefinition definition;
    float duration = 0.0f;      // seconds
    float timeInBlend = 0.0f;   // seconds elapsed

    float progress() const { return duration > 0 ? timeInBlend / duration : 1.0f; }
    float BlendWeight() const { return definition.Weight(progress()); }
    bool IsComplete() const;
};

}  // namespace Engine
