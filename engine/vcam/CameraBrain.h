#pragma once
// CameraBrain: sits on a real Camera and drives it from virtual cameras.
//
// Each update it makes the highest-priority enabled virtual camera live (see VirtualCamera.h for which
// cameras it considers). When the live camera changes it blends to the new one with the custom blend
// for that pair of camera names, else defaultBlend; a blend that starts during another starts from where
// the camera is. The very first live camera is cut to. While no virtual camera is enabled the camera
// stays where it is.
//
// updateMethod LateUpdate: updated every frame after every LateUpdate, before drawing.
// ManualUpdate: only ManualUpdate() advances it (one call, one step of the frame's delta time).
// A blend does not advance in the update that starts it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/vcam/BlendDefinition.h"
#include "engine/vcam/CameraBlend.h"
#include "engine/vcam/CameraPose.h"

namespace Engine {

class Camera;
class VirtualCamera;

enum class BrainUpdateMethod { LateUpdate, ManualUpdate };

class CameraBrain : public Component {
public:
    // Matches any camera in a custom blend.
    static constexpr const char* AnyCamera = "**ANY CAMERA**";

    struct CustomBlend {
        std::string from;  // camera entity names, or AnyCamera
        std::string to;
        BlendDefinition blend;
    };

    BlendDefinition defaultBlend{BlendStyle::EaseInOut, 2.0f};
    std::vector<CustomBlend> customBlends;
    BrainUpdateMethod updateMethod = BrainUpdateMethod::LateUpdate;
    bool ignoreTimeScale = false;

    // (incoming, outgoing) when the live camera changes; either may be null.
    Event<VirtualCamera*, VirtualCamera*> OnCameraActivated;

    // One update of the frame's delta time.
    void ManualUpdate();
    // One update of dt seconds.
    void UpdateBrain(float dt);

    bool IsBlending() const { return blending; }
    // The running blend, or null.
    const CameraBlend* ActiveBlend() const { return blending ? &blend : nullptr; }
    VirtualCamera* ActiveVirtualCamera() const { return active.Get(); }
    bool IsLive(const VirtualCamera* camera) const;
    // The pose given to the camera by the last update.
    const CameraPose& CurrentPose() const { return pose; }
    Camera* OutputCamera() const;

    // The blend used from one camera to another: exact pair, any to `to`, `from` to any, default.
    BlendDefinition LookupBlend(const VirtualCamera* from, const VirtualCamera* to) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    VirtualCamera* ChooseLive(int cullingMask) const;
    void Apply(Camera& camera);

    Ref<VirtualCamera> active;
    CameraBlend blend;
    bool blending = false;
    bool everLive = false;
    bool hadActive = false;
    CameraPose pose;
};

}  // namespace Engine
