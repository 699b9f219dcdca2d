#pragma once
// Transform: position, rotation and scale relative to the parent; the hierarchy lives on the entity.
//
// The world pose (matrix, rotation, scale and the inverse matrix) is cached. A read checks the local
// fields against the values the cache was made from and the parent's cache stamp, so plain writes to the
// public fields need no notification, and a read costs a few compares per level instead of a matrix
// product per level.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Transform : public Component {
public:
    Transform() : Component(ComponentKind::Transform) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    Transform* parent() const;
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::mat4 localToWorldMatrix() const { return World().matrix; }
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    glm::vec3 forward() const;

    void Translate(const glm::vec3& delta);  // in world space
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

private:
    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::mat4 inverse{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 lossyScale{1.0f};
        // What it was made from.
        glm::vec3 localPosition{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 localScale{1.0f};
        std::uint64_t parentStamp = 0;  // 0: made without a parent
        std::uint64_t stamp = 0;        // unique per computation; 0: never made
        std::uint64_t inverseStamp = 0;
    };
    // Brings the cache up to date, ancestors first.
    const WorldPose& World() const;
    mutable WorldPose worldCache;
};

// translate(position) * rotate(rotation) * scale(scale), built directly instead of by two products.
glm::mat4 ComposeMatrix(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

// Euler angles in degrees, applied Z then X then Y (the usual engine order).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace Engine
