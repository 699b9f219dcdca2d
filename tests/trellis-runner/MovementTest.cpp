// The runner's own motion: forward over the ground, steering by drags through the pointer input and
// clamped to the path, standing still where the ground ends, and a reset back to the start.
#include "tests/trellis-runner/RunnerWorld.h"

namespace RunnerTesting {
namespace {

class MovementTest : public RunnerWorld {};

TEST_F(MovementTest, RunsForwardOnTheGroundOnlyWhileRunning) {
    Frames(30);
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));

    Start();
    Frames(60);  // one second at 6 units a second
    EXPECT_NEAR(RunnerPosition().z, 6.0f, 0.01f);
    EXPECT_NEAR(RunnerPosition().y, 0.0f, 1e-4f);  // on the ground's top

    controller->FinishRun();
    const glm::vec3 stopped = RunnerPosition();
    Frames(30);
    EXPECT_EQ(RunnerPosition(), stopped);
}

TEST_F(MovementTest, SteeringFollowsDragsAndStopsAtThePathEdges) {
    struct Case {
        const char* name;
        std::vector<float> drags;  // pixels of a 540-pixel screen, one drag each
        float expected;            // where the runner ends up across the path
    };
    const Case cases[] = {
        {"a short drag right", {27.0f}, 27.0f / 540.0f * 8.0f},
        {"a short drag left", {-54.0f}, -54.0f / 540.0f * 8.0f},
        {"a whole screen right", {540.0f}, PathWidth / 2},
        {"a whole screen left", {-540.0f}, -PathWidth / 2},
        {"drags that add up beyond the edge", {200.0f, 200.0f}, PathWidth / 2},
        {"past the edge and back", {540.0f, -54.0f}, PathWidth / 2 - 54.0f / 540.0f * 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->ResetController();
        Start();
        for (float dx : c.drags) Drag(dx);
        EXPECT_NEAR(movement->TargetHorizontal(), c.expected, 1e-4f);
        Frames(60);  // the smoothing settles
        EXPECT_NEAR(RunnerPosition().x, c.expected, 1e-3f);
        EXPECT_LE(std::abs(RunnerPosition().x), PathWidth / 2 + 1e-4f);
    }
}

TEST_F(MovementTest, MoveHorizontalIsClampedAndIgnoredWhenNotRunning) {
    movement->MoveHorizontal(1.0f);
    EXPECT_EQ(movement->TargetHorizontal(), 0.0f);
    Start();
    movement->MoveHorizontal(0.1f);
    EXPECT_NEAR(movement->TargetHorizontal(), 0.8f, 1e-5f);
    movement->MoveHorizontal(-5.0f);
    EXPECT_EQ(movement->TargetHorizontal(), -PathWidth / 2);
}

TEST_F(MovementTest, StandsStillWhereTheGroundEnds) {
    Start();
    Frames(60 * 8);  // 48 units of running on 30 of ground
    const glm::vec3 end = RunnerPosition();
    // The sphere still rests on the last edge until its radius is past it.
    EXPECT_GT(end.z, GroundEnd - 0.2f);
    EXPECT_LE(end.z, GroundEnd + 0.4f + 1e-3f);
    EXPECT_TRUE(movement->IsRunning());
    Frames(30);
    EXPECT_EQ(RunnerPosition(), end);
}

TEST_F(MovementTest, ResetPutsEverythingBackAtTheStart) {
    Start();
    Drag(200.0f);
    Frames(40);
    ASSERT_GT(RunnerPosition().z, 1.0f);
    ASSERT_GT(RunnerPosition().x, 0.5f);

    controller->ResetController();
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(movement->IsRunning());
    EXPECT_EQ(movement->TargetHorizontal(), 0.0f);
    EXPECT_EQ(movement->CurrentHorizontal(), 0.0f);
    Frames(10);
    EXPECT_EQ(RunnerPosition(), glm::vec3(0.0f));

    // The next run starts straight: no sideways speed is left over from the last one.
    controller->StartRun();
    Frames(1);
    EXPECT_EQ(RunnerPosition().x, 0.0f);
    EXPECT_GT(RunnerPosition().z, 0.0f);
}

TEST_F(MovementTest, AReleasedPointerStopsSteering) {
    Start();
    const glm::vec2 from{270.0f, 480.0f};
    Engine::Input::InjectPointerDown(from);
    Frames(1);
    Engine::Input::InjectPointerMove(from + glm::vec2(27.0f, 0.0f));
    Frames(1);
    EXPECT_NEAR(input->GetDelta().x, 27.0f / 540.0f, 1e-6f);
    Frames(1);  // held still: no movement this frame
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.0f));
    Engine::Input::InjectPointerMove(from + glm::vec2(54.0f, 96.0f));
    Engine::Input::InjectPointerUp(from + glm::vec2(54.0f, 96.0f));
    Frames(1);
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.0f));
    Frames(5);
    EXPECT_NEAR(movement->TargetHorizontal(), 27.0f / 540.0f * 8.0f, 1e-5f);
}

}  // namespace
}  // namespace RunnerTesting
