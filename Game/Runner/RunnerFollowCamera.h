#pragma once
// RunnerFollowCamera: keeps its camera behind and above the runner, looking down the path ahead, and
// follows the runner's steering halfway so the path's edges stay in view.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class RunnerFollowCamera : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> Target;
    glm::vec3 Offset{0.0f, 4.0f, -6.0f};
    float LookAhead = 7.0f;
    float SideFollow = 0.5f;

protected:
    void LateUpdate() override;
};
