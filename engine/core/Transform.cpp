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

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition) * glm::toMat4(localRotation) *
                      glm::scale(glm::mat4(1.0f), localScale);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? glm::vec3(p->localToWorldMatrix() * glm::vec4(localPosition, 1.0f)) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    Transform* p = parent();
    localPosition = p ? glm::vec3(p->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
}

glm::quat Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    Transform* p = parent();
    localRotation = p ? glm::inverse(p->rotation()) * world : world;
}

glm::vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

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
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }

void Transform::Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - position();
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z.
    glm::mat3 m = glm::toMat3(q);
    float sx = -m[2][1];
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

}  // namespace Engine
