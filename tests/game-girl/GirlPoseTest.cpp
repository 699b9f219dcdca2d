// The win poses driven by "WinPose" and the idle motion, on the real controllers.
#include <cmath>
#include <set>

#include "Game/Girl/CharTriggerRigFemaleVar.h"
#include "tests/game-girl/GirlFixture.h"

namespace {

using GirlPoseTest = GirlFixture;

float HeadTilt(GirlController* girl) {
    return girl->GetEntity()->FindChild("Rig/HeadPivot")->GetTransform()->localEulerAngles().z;
}

// Brings an angle into -180 to 180, so a slight tilt to the other side compares as a small number:
// 358 becomes -2, and 3 stays 3.
float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

TEST_F(GirlPoseTest, EachWinPoseIsStruckAndHeldAndWinPoseIsResetByItsClip) {
    const char* const rigPoses[] = {"PoseFingerOnChin_Hold", "PoseHandOnChest_Hold", "PoseFrontHandOnShoulder_Hold"};
    // Whole-degree head tilts, one per pose. A set drops duplicates, so it reaches size 3 at the
    // end only if no two poses round to the same degree.
    std::set<int> tilts;
    for (int i : {0, 1, 2}) {
        SCOPED_TRACE(i);
        GirlController* girl = Spawn("Mira");
        ASSERT_NE(girl, nullptr);
        app->Step();
        girl->PlayWinAnimation(i);
        app->Step();
        EXPECT_TRUE(girl->MasterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("WinPose" + std::to_string(i)));
        // The pose's clip hands WinPose back (-1) and the master idles; the rig keeps the pose.
        const int frames = RunUntil([&] { return girl->MasterAnimator()->GetInteger("WinPose") == -1; }, 180);
        // RunUntil returns its limit when it gives up, so a count below 180 proves that WinPose
        // went back to -1.
        EXPECT_LT(frames, 180);
        // The condition is never true, so this runs exactly 30 frames, time for the master to
        // reach Idle and the rig to settle in its hold state.
        RunUntil([] { return false; }, 30);
        EXPECT_TRUE(girl->MasterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        EXPECT_TRUE(girl->RigAnimator()->GetCurrentAnimatorStateInfo(0).IsName(rigPoses[i]));
        EXPECT_FALSE(Shows(girl, "Rig/HeadPivot/Tools/Sparkle")) << "the win sparkle stays";
        tilts.insert(static_cast<int>(std::lround(Wrapped(HeadTilt(girl)))));
        // Each pose is struck by a fresh girl; the old one is destroyed and a frame run before the
        // next is spawned.
        Engine::Object::Destroy(girl->GetEntity());
        app->Step();
    }
    EXPECT_EQ(tilts.size(), 3u) << "the three poses look alike";
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 0);
}

TEST_F(GirlPoseTest, TheWinSparkleShowsWhilePosing) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    girl->PlayWinAnimation(1);
    bool sparkled = false;
    // The assignment is intended: the lambda stores what it saw and returns it, so the run stops
    // at the first frame with a visible sparkle, and sparkled stays false if 60 frames pass
    // without one.
    RunUntil([&] { return sparkled = Shows(girl, "Rig/HeadPivot/Tools/Sparkle"); }, 60);
    EXPECT_TRUE(sparkled);
}

TEST_F(GirlPoseTest, SheMovesWhenIdleAndARigTriggerReturnsHerToIdle) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    // Both start at 0, so the measured spread takes in the upright angle: a swing between 2 and 4
    // degrees would count as 4.
    float least = 0, most = 0;
    for (int frame = 0; frame < 180; ++frame) {
        app->Step();
        least = std::min(least, Wrapped(HeadTilt(girl)));
        most = std::max(most, Wrapped(HeadTilt(girl)));
    }
    EXPECT_GT(most - least, 1.0f) << "her head never moves";
    EXPECT_LT(most - least, 10.0f) << "idle motion is too wild";

    girl->SetTriggerOnRig(CharTriggerRigFemaleVar::AniFemalePoseHandOnChestIn);
    RunUntil([] { return false; }, 60);
    EXPECT_TRUE(girl->RigAnimator()->GetCurrentAnimatorStateInfo(0).IsName("PoseHandOnChest_Hold"));
    girl->SetTriggerOnRig(CharTriggerRigFemaleVar::AniFemaleIdleCustomer);
    app->Step();
    app->Step();
    EXPECT_TRUE(girl->RigAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

}  // namespace
