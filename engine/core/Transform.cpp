/*
 * Derives world poses from the local position, rotation and scale, and passes hierarchy calls on
 * to the Entity. World() is the centre: it refreshes the parent's pose first and rebuilds its own
 * only when a local value or the parent's stamp differs from what the cache was made with. The
 * world setters convert into the parent's space and write only local fields, so nothing has to be
 * marked dirty; the next read notices the change.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Entity.h"

namespace Engine {

Transform* Transform::parent() const {
    Entity* p = GetEntity()->Parent();
    return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GetEntity()->SetParent(newParent ? newParent->GetEntity() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(GetEntity()->Children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = GetEntity()->Children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return children[index]->GetTransform();
}

Transform* Transform::Find(const std::string& path) const {
    Entity* e = GetEntity()->FindChild(path);
    return e ? e->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const { return GetEntity()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { GetEntity()->SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { GetEntity()->SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { GetEntity()->SetSiblingIndex(0); }

namespace {
// Stamps are unique across transforms, so a child never mistakes a new parent (or one at a reused
// address) for the one its cache was made under. The engine's objects live on the main thread.
std::uint64_t lastStamp = 0;
}  // namespace

// Each read walks up to the root, even when all the caches hold. If a parent's stamp goes from 5
// to 9, a child that recorded 5 sees the difference and rebuilds, taking a new stamp that its own
// children notice in turn.
const Transform::WorldPose& Transform::World() const {
    const Transform* p = parent();
    const WorldPose* up = p ? &p->World() : nullptr;
    // 0 stands for "no parent". Computed poses never carry it, because lastStamp is incremented
    // before use.
    const std::uint64_t parentStamp = up ? up->stamp : 0;
    WorldPose& w = worldCache;
    if (w.stamp != 0 && w.parentStamp == parentStamp && w.localPosition == localPosition &&
        w.localRotation == localRotation && w.localScale == localScale)
        return w;
    const glm::mat4 local = ComposeMatrix(localPosition, localRotation, localScale);
    // The parent's matrix goes on the left, so the local transform applies first.
    w.matrix = up ? up->matrix * local : local;
    w.rotation = up ? up->rotation * localRotation : localRotation;
    // A product per axis, (2,1,1) and (1,3,1) giving (2,3,1). It ignores rotation, so under a
    // rotated, unevenly scaled parent only the matrix is exact.
    w.lossyScale = up ? up->lossyScale * localScale : localScale;
    w.localPosition = localPosition;
    w.localRotation = localRotation;
    w.localScale = localScale;
    w.parentStamp = parentStamp;
    w.stamp = ++lastStamp;
    return w;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    const WorldPose& w = World();
    // Inverted only on demand and tagged with the pose's stamp, so repeated calls reuse it until
    // World() rebuilds. Needs a non-zero scale on every axis up the chain.
    if (w.inverseStamp != w.stamp) {
        worldCache.inverse = glm::inverse(w.matrix);
        worldCache.inverseStamp = w.stamp;
    }
    return w.inverse;
}

glm::vec3 Transform::position() const { return glm::vec3(World().matrix[3]); }

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    // With an unrotated, unscaled parent at (10,0,0), a world position of (12,0,0) is stored as
    // (2,0,0).
    localPosition = p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const { return World().rotation; }

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const { return World().lossyScale; }

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }
glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Rotation only: position and scale have no effect on a direction.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    // Normalizing a near-zero vector would give no usable direction, so the rotation is left
    // alone.
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed form turns +Z toward the target, which agrees with forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::mat4 ComposeMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    const glm::mat3 r = glm::toMat3(rotation);
    // Scaling the rotation's columns equals rotation * scale, so a point is scaled, then rotated,
    // then moved.
    return glm::mat4(glm::vec4(r[0] * scale.x, 0.0f), glm::vec4(r[1] * scale.y, 0.0f), glm::vec4(r[2] * scale.z, 0.0f),
                     glm::vec4(position, 1.0f));
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // Applied right to left: Z first, then X, then Y. QuatToEuler depends on this order.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::toMat3(q);
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, Y and Z turn about nearly the same axis;
    // the other branch sets Z to 0 and lets Y carry the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // Moves negative angles up a turn, -30 becoming 330. Angles need not read back as they were
    // set: (100,0,0) returns as about (80,180,180), the same rotation.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

}  // namespace Engine
