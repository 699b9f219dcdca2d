/*
 * Checks how a visible tool follows the logical one, and checks the vector smoothing on its own.
 * BootWithController builds the controller inside the fixture's scene and runs one frame. The
 * tests then inject presses, step frames and compare the controller's transform, target values,
 * animator and particles with the tool's state. Smoothed values are sampled frame by frame or
 * after about two seconds, while jumps and target values are read at once. The last test needs no
 * scene and calls SmoothDamp directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "InteractionFixture.h"
#include "Plinth/SmoothDamp.h"
#include "Trellis/InteractionTool/InteractionToolController.h"

namespace {

// Gives the angle in radians between two rotations. The absolute value is needed because q and -q
// are the same rotation, and the clamp stops a dot product rounded above 1 from turning acos into
// NaN. Near zero the result is coarse: one float step below 1 already gives about 7e-4, so most
// checks for equality allow 1e-3.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    return 2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b)))));
}

class Controller : public InteractionFixture {
protected:
    // A visible tool bound to the fixture's tool, with its own pose settings, a pivot, particles and an
    // animator on the shipped tool controller.
    void BootWithController(bool withPivot) {
        // The loaders go in before Boot, whose build step loads the animator controller asset.
        Engine::RegisterAnimationAssetLoaders();
        pose = std::make_unique<Tool::InteractionToolPositionSettings>();
        pose->scale = 0.75f;
        pose->idleRotation = {0.0f, 0.0f, 20.0f};
        pose->interactionRotation = {0.0f, 90.0f, 0.0f};
        // At 100 units per second the movement cap allows about 1.67 units a frame, so smoothing
        // shapes the motion more than the cap does.
        behaviour->movementMaxSpeed = 100.0f;
        behaviour->rotationMaxSpeed = 100.0f;
        // Runs after the fixture has created its tool, so `tool` is already set when it is bound
        // here. The fields are filled during scene construction and are therefore in place before
        // Awake.
        Boot([this, withPivot] {
            Engine::Entity* visible = Engine::Entity::Create("Brush");
            controller = visible->AddComponent<Tool::InteractionToolController>();
            controller->OverrideGlobalSettings = true;
            controller->CustomSettings.Reset(pose.get());
            controller->interactionTool.Reset(tool);
            if (withPivot) {
                Engine::Entity* pivot = Engine::Entity::Create("Pivot", visible->GetTransform());
                controller->InteractRotationPivot.Reset(pivot->GetTransform());
            }
            // With playOnAwake off, any emission a test sees was started after the scene came up
            // and not by the particle system itself.
            auto particles = [visible](const char* name) {
                auto* p = Engine::Entity::Create(name, visible->GetTransform())->AddComponent<Engine::ParticleSystem>();
                p->playOnAwake = false;
                return p;
            };
            controller->MoveParticles.Reset(particles("Move"));
            controller->InteractionParticles.Reset(particles("Interaction"));
            controller->StopInteractionParticles.Reset(particles("Stop Interaction"));
            Engine::Entity::Create("Tip", visible->GetTransform());
            animator = visible->AddComponent<Engine::Animator>();
            animator->SetRuntimeAnimatorController(
                Engine::Resources::Load<Engine::AnimatorController>("animation/tools/InteractionTool.controller"));
            controller->InteractionAnimator.Reset(animator);
        });
        // Each test body starts with one frame already run on the bound controller.
        app.Step();
    }

    // The fixture keeps ownership; the controller gets the raw pointer, so a test can change a
    // setting after boot through this same object.
    std::unique_ptr<Tool::InteractionToolPositionSettings> pose;
    Tool::InteractionToolController* controller = nullptr;
    Engine::Animator* animator = nullptr;
};

TEST_F(Controller, BindingHandsTheToolItsPoseAndJumpsToIt) {
    BootWithController(false);
    EXPECT_TRUE(tool->OverrideGlobalSettings);
    // The fixture first gave the tool its own `position` settings with scale 0.5. Finding `pose`
    // here, and 0.75 below, shows that binding replaced them.
    EXPECT_EQ(tool->Settings(), pose.get());
    Engine::Transform* self = controller->GetTransform();
    EXPECT_NEAR(self->localScale.x, 0.75f, 1e-6f);
    EXPECT_NEAR(AngleBetween(self->localRotation, Engine::EulerToQuat(pose->idleRotation)), 0.0f, 1e-3f);

    // Another tool takes over: the controller jumps to it, and the first one's events no longer move it.
    auto* second = Engine::Entity::Create("Second Tool")->AddComponent<Tool::InteractionTool>();
    // Set before the hand-over so the jump has a known destination. No frame is stepped
    // afterwards, so the position must change inside SetInteractionTool.
    second->ToolTargetPosition = {1.0f, 2.0f, 3.0f};
    controller->SetInteractionTool(second);
    EXPECT_NEAR(glm::distance(self->position(), glm::vec3(1.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(second->Settings(), pose.get());
    // Invoking the event by hand reaches any listener still attached to the first tool without
    // waiting for a frame. If one remained and copied the target, the comparison below would fail.
    tool->ToolTargetPosition = {9.0f, 9.0f, 9.0f};
    tool->OnMove.Invoke();
    EXPECT_NE(controller->targetPosition, glm::vec3(9.0f, 9.0f, 9.0f));
}

// The visible tool closes on the finger without passing it, and then sits on it.
TEST_F(Controller, FollowsTheTargetWithoutOvershoot) {
    BootWithController(false);
    Press(OverBoard());
    const glm::vec3 goal = tool->ToolTargetPosition;
    // Press has already run a frame, so this is the position after the first smoothing step. The
    // assertion below makes sure enough distance remains for the test to mean something and for
    // the direction to be normalised.
    const glm::vec3 start = controller->GetTransform()->position();
    ASSERT_GT(glm::distance(start, goal), 0.5f);
    float last = glm::distance(start, goal);
    // Projecting (now - goal) on this direction is negative short of the goal and positive beyond
    // it, which catches an overshoot that distance alone might hide between two frames.
    const glm::vec3 travel = glm::normalize(goal - start);
    for (int i = 0; i < FramesOf(2.0f); ++i) {
        app.Step();
        const glm::vec3 now = controller->GetTransform()->position();
        const float distance = glm::distance(now, goal);
        EXPECT_LE(distance, last + 1e-5f) << "frame " << i;
        EXPECT_LE(glm::dot(now - goal, travel), 1e-5f) << "passed the target at frame " << i;
        last = distance;
    }
    EXPECT_LT(last, 1e-3f);
}

TEST_F(Controller, TurnsIntoItsInteractionPoseAndBack) {
    BootWithController(false);
    Press(OverBoard());
    // 36 frames plus the one in Press make about 0.62 s, past the 0.5 s dwell the interaction
    // needs.
    app.RunFrames(FramesOf(0.6f));
    ASSERT_TRUE(tool->IsInteracting);
    EXPECT_TRUE(animator->GetBool("IsInteracting"));
    EXPECT_TRUE(controller->InteractionParticles->isEmitting());
    EXPECT_TRUE(controller->MoveParticles->isEmitting());
    const glm::quat interaction = Engine::EulerToQuat(pose->interactionRotation);
    // The turn is checked as an angle that may not grow from one frame to the next, with 1e-4 of
    // slack for rounding, and must end within 0.01 rad, about 0.6 degrees.
    float last = AngleBetween(controller->GetTransform()->localRotation, interaction);
    for (int i = 0; i < FramesOf(2.0f); ++i) {
        app.Step();
        const float angle = AngleBetween(controller->GetTransform()->localRotation, interaction);
        EXPECT_LE(angle, last + 1e-4f) << "frame " << i;
        last = angle;
    }
    EXPECT_LT(last, 0.01f);

    // Release steps a single frame, so the animator flag and particles must have switched by then;
    // the rotation gets two more seconds to return.
    Release(OverBoard());
    EXPECT_FALSE(animator->GetBool("IsInteracting"));
    EXPECT_FALSE(controller->InteractionParticles->isEmitting());
    EXPECT_TRUE(controller->StopInteractionParticles->isPlaying());
    EXPECT_FALSE(controller->MoveParticles->isEmitting());
    app.RunFrames(FramesOf(2.0f));
    EXPECT_LT(AngleBetween(controller->GetTransform()->localRotation, Engine::EulerToQuat(pose->idleRotation)), 0.01f);
}

// With a pivot, the pivot takes the poses and the tool itself faces nothing in particular.
TEST_F(Controller, APivotTakesThePoses) {
    BootWithController(true);
    Engine::Transform* pivot = controller->InteractRotationPivot.Get();
    EXPECT_NEAR(AngleBetween(pivot->localRotation, Engine::EulerToQuat(pose->idleRotation)), 0.0f, 1e-3f);
    Press(OverBoard());
    // 36 frames pass the dwell delay and 120 more let the smoothed turn settle.
    app.RunFrames(FramesOf(0.6f) + FramesOf(2.0f));
    EXPECT_LT(AngleBetween(pivot->localRotation, Engine::EulerToQuat(pose->interactionRotation)), 0.01f);
    // glm takes w first, so (1, 0, 0, 0) is the identity rotation.
    EXPECT_LT(AngleBetween(controller->GetTransform()->localRotation, glm::quat(1, 0, 0, 0)), 0.01f);
}

// Facing the surface: the tool looks into the board (against its normal) while on target.
TEST_F(Controller, FacesTheSurfaceItSnapsTo) {
    BootWithController(false);
    // Both settings change after boot and must take effect on the next press. Snapping is switched
    // on because the check below reads the normal from SnapHit.
    pose->faceInteractionObject = true;
    behaviour->objectInteraction = Tool::ObjectInteractionType::SnapToObject;
    Press(OverBoard());
    ASSERT_TRUE(tool->IsOnTarget);
    // The target rotation is read instead of the transform's, which would still be turning after
    // one frame. The face towards the camera has normal (0, 0, -1), so the expected forward is (0,
    // 0, 1).
    const glm::vec3 forward = controller->targetRotation * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(glm::distance(forward, -tool->SnapHit.normal), 0.0f, 1e-3f);
    DragTo(BesideBoard());
    EXPECT_NEAR(AngleBetween(controller->targetRotation, glm::quat(1, 0, 0, 0)), 0.0f, 1e-4f);
}

// The vector smoothing: never past the target, within the speed limit, settling on it.
TEST(SmoothDampVector, ApproachesWithoutOvershootWithinItsSpeedLimit) {
    struct Case {
        glm::vec3 from, to;
        float smoothTime, maxSpeed;
    };
    // The first case is hardly capped, the second is held back by its cap, and the third is a tiny
    // move with a long smoothing time. In the second, about 9.64 units at 3 units per second take
    // at least 3.2 s of the 10 s simulated.
    const Case cases[] = {{{0, 0, 0}, {1, 2, 3}, 0.2f, 100.0f},
                          {{5, -1, 0}, {-3, 4, 2}, 0.05f, 3.0f},
                          {{0, 0, 0}, {0.001f, 0, 0}, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        // Velocity starts at zero for each case and lives outside the frame loop, so every step
        // continues with the speed the previous one left.
        glm::vec3 at = c.from, velocity{0.0f};
        const glm::vec3 travel = glm::normalize(c.to - c.from);
        for (int i = 0; i < 600; ++i) {
            const glm::vec3 next = Marlow::Plinth::SmoothDamp(at, c.to, velocity, c.smoothTime, c.maxSpeed, 1.0f / 60.0f);
            EXPECT_LE(glm::dot(next - c.to, travel), 1e-5f);
            // For a cap of 3 this allows 0.05 units a frame; the factor and the small constant
            // absorb rounding.
            EXPECT_LE(glm::distance(next, at), c.maxSpeed / 60.0f * 1.001f + 1e-6f);
            at = next;
        }
        EXPECT_LT(glm::distance(at, c.to), 1e-4f);
    }
}

}  // namespace
