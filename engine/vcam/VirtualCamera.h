#pragma once
// VirtualCamera: a pose for the real camera to take. The CameraBrain on a real camera makes the
// highest-priority enabled virtual camera live and moves the camera to its pose, blending between them.
//
// The pose is the entity's transform and the lens fields below; with `follow` set the position is the
// target's plus followOffset, with `lookAt` set the camera turns to face that target.
// A virtual camera under another virtual camera's entity belongs to that camera (a rig): brains pick
// only root virtual cameras, and a rig films through its highest-priority enabled child, if any.
// Brains consider the virtual cameras whose entity layer their Camera's cullingMask includes, so two
// real cameras (the board's, the girl's) each pick from their own set.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/vcam/CameraPose.h"

namespace Engine {

class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f};
    Ref<Transform> lookAt;

    // The virtual camera of the nearest ancestor entity that has one, or null.
    VirtualCamera* ParentCamera() const;
    // The enabled child camera with the highest priority (ties: the latest enabled), or null.
    VirtualCamera* LiveChild() const;
    // The pose the real camera takes while this one is live.
    CameraPose State() const;

    // Rises each time a camera is enabled; among equal priorities the latest enabled wins.
    unsigned long long activationStamp() const { return stamp; }

    void OnEnable() override;
    void OnDisable() override;

private:
    unsigned long long stamp = 0;
};

// True when a should win over b (higher priority, or equal and enabled later).
bool OutranksCamera(const VirtualCamera& a, const VirtualCamera& b);

}  // namespace Engine
