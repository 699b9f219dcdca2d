/*
 * Picks the virtual camera that should be live, blends toward it and writes the resulting pose to
 * the real camera. The registry's render hook steps the LateUpdate brains, and ManualUpdate leads
 * to the same UpdateBrain. The pose is kept from one update to the next, so a new blend can start
 * from what was last shown. Within an update the order matters: choose, start or cancel a blend,
 * notify listeners, advance time, then mix and apply.
 */
#include "engine/vcam/CameraBrain.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/vcam/VirtualCamera.h"
#include "engine/vcam/VirtualCameraRegistry.h"

namespace Engine {
namespace {
// Float steps of 1/60 s do not sum to whole seconds exactly.
constexpr float TimeSlack = 1e-4f;

}  // namespace

// A 2 s blend counts as done from 1.9999 s, so rounding in the summed steps can't cost an extra
// frame.
bool CameraBlend::IsComplete() const { return timeInBlend >= duration - TimeSlack; }

Camera* CameraBrain::OutputCamera() const { return GetComponent<Camera>(); }

bool CameraBrain::IsLive(const VirtualCamera* camera) const {
    if (!camera) return false;
    if (active.Get() == camera) return true;
    return blending && blend.from.Get() == camera;
}

// A null camera skips the searches that need its name, so with no outgoing camera only an
// any-to-name entry or the default can apply. Within one search the earliest entry in customBlends
// wins.
BlendDefinition CameraBrain::LookupBlend(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string fromName = from ? from->GetName() : std::string();
    const std::string toName = to ? to->GetName() : std::string();
    auto find = [&](const std::string& f, const std::string& t) -> const CustomBlend* {
        for (const auto& c : customBlends)
            if (c.from == f && c.to == t) return &c;
        return nullptr;
    };
    if (from && to)
        if (auto* c = find(fromName, toName)) return c->blend;
    if (to)
        if (auto* c = find(AnyCamera, toName)) return c->blend;
    if (from)
        if (auto* c = find(fromName, AnyCamera)) return c->blend;
    return defaultBlend;
}

VirtualCamera* CameraBrain::ChooseLive(int cullingMask) const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCameraRegistry::Of().cameras) {
        // Layer 3 tests bit 3 of the mask; & 31 keeps the shift within the width of an int.
        if (!((cullingMask >> (v->GetEntity()->layer() & 31)) & 1)) continue;
        if (v->ParentCamera()) continue;
        if (!best || OutranksCamera(*v, *best)) best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate() { UpdateBrain(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void CameraBrain::UpdateBrain(float dt) {
    Camera* camera = OutputCamera();
    if (!camera) return;
    VirtualCamera* best = ChooseLive(camera->cullingMask);
    VirtualCamera* outgoing = active.Get();
    // A destroyed camera reads as null, just like no camera at all; hadActive tells them apart, so
    // losing the last camera still counts as a change and raises the event.
    bool lostActive = hadActive && !outgoing;  // the live camera was destroyed
    bool started = false;
    if (best != outgoing || lostActive) {
        // everLive stays set once a camera has been live, so one enabled after a gap blends from
        // the held pose instead of cutting.
        if (best && everLive) {
            BlendDefinition def = LookupBlend(outgoing, best);
            if (def.IsCut()) {
                blending = false;
            } else {
                CameraBlend next;
                next.fromPose = pose;
                // When a blend is interrupted, from stays null and the new blend starts at the
                // fixed mixed pose; following the outgoing camera would make the picture jump.
                if (!blending && outgoing) next.from = outgoing;
                next.to = best;
                next.definition = def;
                next.duration = def.time;
                blend = next;
                blending = started = true;
            }
        } else {
            blending = false;
        }
        everLive = everLive || best;
        active = best;
        hadActive = best != nullptr;
        // Raised after active and blend are set, so listeners that query the brain see the new
        // state, while CurrentPose is still the previous update's.
        OnCameraActivated.Invoke(best, outgoing);
        // A listener may have destroyed things; look again next update.
        if (!active.Get()) return;
    }
    if (!active.Get()) return;

    if (blending) {
        if (!blend.to.Get()) blending = false;
        else if (!started) blend.timeInBlend = std::min(blend.duration, blend.timeInBlend + dt);
    }
    // Tested before mixing, so the finishing update takes the live camera's exact pose.
    if (blending && blend.IsComplete()) blending = false;

    if (blending) {
        // Stored afresh each update, so if the outgoing camera is destroyed midway the blend
        // carries on from its last pose.
        if (VirtualCamera* from = blend.from.Get()) blend.fromPose = from->State();
        pose = CameraPose::Lerp(blend.fromPose, active->State(), blend.BlendWeight());
    } else {
        pose = active->State();
    }
    Apply(*camera);
}

void CameraBrain::Apply(Camera& camera) {
    Transform* t = camera.GetTransform();
    t->SetPosition(pose.position);
    t->SetRotation(pose.rotation);
    camera.fieldOfView = pose.fieldOfView;
    camera.orthographicSize = pose.orthographicSize;
}

void CameraBrain::OnEnable() { VirtualCameraRegistry::Of().AddBrain(this); }
void CameraBrain::OnDisable() { VirtualCameraRegistry::Of().RemoveBrain(this); }

VirtualCameraRegistry::~VirtualCameraRegistry() {
    if (hookId)
        if (Application* app = Application::TryCurrent()) app->RemoveFrameHook(hookId);
}

void VirtualCameraRegistry::AddBrain(CameraBrain* brain) {
    brains.push_back(brain);
    // The first brain installs the one hook that serves them all; it stays until the registry is
    // destroyed, even with no brains left.
    if (!hookId) hookId = Application::Current().AddFrameHook(FrameStage::Render, [this] { UpdateBrains(); }, HookOrder);
}

void VirtualCameraRegistry::RemoveBrain(CameraBrain* brain) {
    brains.erase(std::remove(brains.begin(), brains.end(), brain), brains.end());
}

void VirtualCameraRegistry::UpdateBrains() {
    // A brain's event listeners may enable or disable brains: walk a copy.
    scratch.assign(brains.begin(), brains.end());
    // The copy holds Refs, so a brain destroyed by an earlier brain's listener reads as null and
    // is skipped.
    for (auto& ref : scratch)
        if (CameraBrain* b = ref.Get(); b && b->updateMethod == BrainUpdateMethod::LateUpdate)
            Guarded(b, [b] { b->ManualUpdate(); });
}

}  // namespace Engine
