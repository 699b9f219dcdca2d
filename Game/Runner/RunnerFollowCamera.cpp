/*
 * Sets the camera from the target's place in LateUpdate, after the frame's Update calls.
 */
#include "Game/Runner/RunnerFollowCamera.h"

void RunnerFollowCamera::LateUpdate() {
    const Engine::Transform* target = Target.Get();
    if (!target) return;
    const glm::vec3 runner = target->position();
    // Position and aim share this x, so the camera shifts sideways without turning: a runner at 2
    // gives 1.
    const float x = runner.x * SideFollow;
    GetTransform()->SetPosition({x + Offset.x, Offset.y, runner.z + Offset.z});
    GetTransform()->LookAt({x, 0.0f, runner.z + LookAhead});
}
