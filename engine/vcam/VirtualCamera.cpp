/*
 * Works out a virtual camera's pose on demand and decides which camera outranks another. OnEnable
 * and OnDisable keep the registry's list, which LiveChild scans, so a disabled child is never
 * picked.
 */
#include "engine/vcam/VirtualCamera.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/vcam/VirtualCameraRegistry.h"

namespace Engine {

bool OutranksCamera(const VirtualCamera& a, const VirtualCamera& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.activationStamp() > b.activationStamp();
}

VirtualCamera* VirtualCamera::ParentCamera() const {
    for (Entity* e = GetEntity()->Parent(); e; e = e->Parent())
        if (auto* v = e->GetComponent<VirtualCamera>()) return v;
    return nullptr;
}

VirtualCamera* VirtualCamera::LiveChild() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCameraRegistry::Of().cameras)
        if (v != this && v->ParentCamera() == this && (!best || OutranksCamera(*v, *best))) best = v;
    return best;
}

CameraPose VirtualCamera::State() const {
    // A rig hands over entirely to its live child, recursively, so its own follow, lookAt and lens
    // count only when no child is enabled.
    if (const VirtualCamera* child = LiveChild()) return child->State();
    const Transform* t = GetTransform();
    CameraPose pose;
    pose.position = t->position();
    pose.rotation = t->rotation();
    if (const Transform* target = follow.Get()) pose.position = target->position() + followOffset;
    if (const Transform* target = lookAt.Get()) {
        glm::vec3 dir = target->position() - pose.position;
        // Aims from the followed position, not the entity's own. A target at nearly the same point
        // gives no direction, so the entity's rotation stays.
        if (glm::length(dir) > 1e-6f) pose.rotation = glm::quatLookAtLH(glm::normalize(dir), glm::vec3(0, 1, 0));
    }
    pose.fieldOfView = fieldOfView;
    pose.orthographicSize = orthographicSize;
    return pose;
}

void VirtualCamera::OnEnable() {
    auto& registry = VirtualCameraRegistry::Of();
    // Each enable takes a new, higher stamp, so equal priorities still have a clear winner.
    stamp = ++registry.lastStamp;
    registry.cameras.push_back(this);
}

void VirtualCamera::OnDisable() {
    auto& list = VirtualCameraRegistry::Of().cameras;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

}  // namespace Engine
