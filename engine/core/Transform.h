#pragma once
// Transform: position, rotation and scale relative to the parent; the hierarchy lives on the entity.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace Engine {

class Transform : public Component {
public:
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

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 up() const;
    glm::vec3 right() const;
    glm::vec3 forward() const;

    void Translate(const glm::vec3& delta);  // in world space
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});
};

// Euler angles in degrees, applied Z then X then Y (the usual engine order).
glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& q);

}  // namespace Engine
