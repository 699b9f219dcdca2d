/*
 * Drives an animator frame by frame and checks which state it is in, how far that state has played
 * and what its parameters hold. The fixture writes two clips and one controller; a test then sets
 * parameters and steps the application, because the machine takes its transitions during a frame,
 * not at the moment a parameter is set. Expected times rest on frames of 1/60 s. The controller
 * text is shared, so a changed state, threshold or clip length can shift the numbers of several
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/animation/AnimationFixture.h"

using namespace Engine;

namespace {

// Idle loops; the trigger "Wax" from any state plays Wax (0.5 s) which returns to Idle at its end;
// WinPose 0..2 picks a pose from any state, -1 returns to Idle.
const char* GirlController = R"({
  "parameters": [{"name": "Wax", "type": "Trigger"}, {"name": "WinPose", "type": "Int", "default": -1},
                 {"name": "Happy", "type": "Bool"}, {"name": "Mood", "type": "Float", "default": 0.5}],
  "layers": [{
    "name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "clip": "animation/Idle.anim", "loop": true,
       "transitions": [{"to": "Smile", "conditions": [{"parameter": "Happy", "mode": "If"},
                                                      {"parameter": "Mood", "mode": "Greater", "threshold": 0.8}]}]},
      {"name": "Smile", "transitions": [{"to": "Idle", "conditions": [{"parameter": "Happy", "mode": "IfNot"}]}]},
      {"name": "Wax", "clip": "animation/Wax.anim", "transitions": [{"to": "Idle", "exitTime": 1.0}]},
      {"name": "Pose0", "transitions": [{"to": "Idle", "conditions": [{"parameter": "WinPose", "mode": "Equals", "threshold": -1}]}]},
      {"name": "Pose1", "transitions": [{"to": "Idle", "conditions": [{"parameter": "WinPose", "mode": "Less", "threshold": 0}]}]},
      {"name": "Pose2", "transitions": [{"to": "Idle", "conditions": [{"parameter": "WinPose", "mode": "NotEqual", "threshold": 2}]}]}
    ],
    "anyStateTransitions": [
      {"to": "Wax", "conditions": [{"parameter": "Wax"}], "duration": 0.1},
      {"to": "Pose0", "conditions": [{"parameter": "WinPose", "mode": "Equals", "threshold": 0}], "canTransitionToSelf": false},
      {"to": "Pose1", "conditions": [{"parameter": "WinPose", "mode": "Equals", "threshold": 1}], "canTransitionToSelf": false},
      {"to": "Pose2", "conditions": [{"parameter": "WinPose", "mode": "Equals", "threshold": 2}], "canTransitionToSelf": false}
    ]
  }]
})";

class AnimatorStateMachineTest : public AnimationFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the files are in place before Animate is handed
        // the controller path, because the controller in turn names both clips.
        AnimationFixture::SetUp();
        Write("animation/Idle.anim", R"({"length": 2.0})");
        Write("animation/Wax.anim", R"({"length": 0.5})");
        Write("animation/Girl.controller", GirlController);
        animator = Animate("animation/Girl.controller");
    }
    Animator* animator = nullptr;
};

TEST_F(AnimatorStateMachineTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_TRUE(animator->isInitialized());
    EXPECT_TRUE(InState(animator, "Idle"));
    EXPECT_TRUE(InState(animator, "Base Layer.Idle"));
    EXPECT_EQ(animator->GetInteger("WinPose"), -1);
    EXPECT_FLOAT_EQ(animator->GetFloat("Mood"), 0.5f);
}

TEST_F(AnimatorStateMachineTest, TriggerStartsItsStateOnceAndIsConsumed) {
    app.RunFrames(10);
    animator->SetTrigger("Wax");
    // Setting a trigger only raises it. It stays raised until the step below takes the transition
    // that uses it.
    EXPECT_TRUE(animator->IsTriggerSet("Wax"));
    app.Step();
    EXPECT_TRUE(InState(animator, "Wax"));
    EXPECT_FALSE(animator->IsTriggerSet("Wax")) << "the transition consumed it";
    app.RunFrames(29);  // 0.483 s of 0.5
    EXPECT_TRUE(InState(animator, "Wax")) << "consumed: the any-state transition does not restart it";
    // Two more frames make 31 since Wax was entered, or 0.517 s, which is past the end of the 0.5
    // s clip.
    app.RunFrames(2);
    EXPECT_TRUE(InState(animator, "Idle")) << "exit time 1 returns to Idle";
}

TEST_F(AnimatorStateMachineTest, TriggerSetAgainRestartsTheStateFromAnyState) {
    animator->SetTrigger("Wax");
    app.RunFrames(15);
    // Of the 15 frames the first enters Wax at time 0 and the other 14 advance it: 14/60 s is
    // 0.233 s, or 0.467 of the 0.5 s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 14 / 60.0 / 0.5, 1e-4);
    // The any-state entry for Wax does not set canTransitionToSelf to false, so it can fire while
    // Wax is already playing and put its time back to 0.
    animator->SetTrigger("Wax");
    app.Step();
    EXPECT_TRUE(InState(animator, "Wax"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0, 1e-6);
}

TEST_F(AnimatorStateMachineTest, ResetTriggerCancelsIt) {
    animator->SetTrigger("Wax");
    animator->ResetTrigger("Wax");
    app.Step();
    EXPECT_TRUE(InState(animator, "Idle"));
}

// Unknown parameters are ignored without a log entry, whether given by name or by hash, and
// reading one as an integer gives 0. A known parameter of another type does warn, as the next test
// shows.
TEST_F(AnimatorStateMachineTest, AParameterTheControllerLacksHasNoEffect) {
    LogCapture capture;
    animator->SetTrigger("Tiara");
    animator->SetInteger("Nope", 3);
    animator->SetBool(Animator::StringToHash("Missing"), true);
    app.RunFrames(3);
    EXPECT_TRUE(InState(animator, "Idle"));
    EXPECT_EQ(animator->GetInteger("Nope"), 0);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(AnimatorStateMachineTest, WrongParameterTypeWarnsAndChangesNothing) {
    LogCapture capture;
    animator->SetInteger("Wax", 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "Animator on 'Girl': parameter 'Wax' is a Trigger, not a Int; left unchanged."),
              1);
    EXPECT_FALSE(animator->IsTriggerSet("Wax"));
}

// An integer is not consumed as a trigger is, so its any-state condition stays true frame after
// frame; canTransitionToSelf false is what keeps a pose from restarting. The value -1 satisfies
// all three ways back to Idle: equal to -1, less than 0 and not equal to 2.
TEST_F(AnimatorStateMachineTest, WinPoseIntegerPicksThePoseAndMinusOneReturns) {
    const int winPose = Animator::StringToHash("WinPose");
    // Pose 0 comes round again at the end to show that a pose can be entered a second time.
    for (int pose : {0, 1, 2, 0}) {
        animator->SetInteger(winPose, pose);
        app.Step();
        EXPECT_TRUE(InState(animator, "Pose" + std::to_string(pose))) << pose;
        app.RunFrames(30);
        EXPECT_TRUE(InState(animator, "Pose" + std::to_string(pose))) << "stays, not re-entered";
        // A pose re-entered on each frame would still be near 0 after these 30 frames.
        EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f) << pose;
        animator->SetInteger(winPose, -1);
        app.Step();
        EXPECT_TRUE(InState(animator, "Idle")) << pose;
    }
}

TEST_F(AnimatorStateMachineTest, AllConditionsMustHold) {
    animator->SetBool("Happy", true);
    app.Step();
    EXPECT_TRUE(InState(animator, "Idle")) << "Mood 0.5 is not above 0.8";
    animator->SetFloat("Mood", 0.9f);
    app.Step();
    EXPECT_TRUE(InState(animator, "Smile"));
    // Leaving Smile depends on Happy alone, so Mood can stay at 0.9.
    animator->SetBool("Happy", false);
    app.Step();
    EXPECT_TRUE(InState(animator, "Idle"));
}

TEST_F(AnimatorStateMachineTest, NormalisedTimeGrowsWithSpeedAndPassesOfALoop) {
    animator->speed = 2;
    app.RunFrames(30);  // 0.5 s at speed 2 = 1 s of the 2 s Idle
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4);
    // Another 60 frames are 1 s, or 2 s at double speed, which is one whole pass of Idle: 0.5 + 1
    // = 1.5. The value is not wrapped back below 1.
    app.RunFrames(60);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-4) << "a loop counts its passes";
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

TEST_F(AnimatorStateMachineTest, PlayJumpsToAStateAtANormalisedTime) {
    animator->Play("Wax", 0, 0.5f);
    // Play takes effect at once, with no frame run in between.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6);
    // Half of Wax leaves 0.25 s, which is 15 frames; the sixteenth gives room for rounding.
    app.RunFrames(16);
    EXPECT_TRUE(InState(animator, "Idle"));

    LogCapture capture;
    animator->Play("Dance");
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator on 'Girl': Play found no such state."), 1);
    EXPECT_TRUE(InState(animator, "Idle"));
}

TEST_F(AnimatorStateMachineTest, DisablingResetsStatesAndParametersUnlessKept) {
    animator->SetTrigger("Wax");
    animator->SetInteger("WinPose", 1);
    app.Step();
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(InState(animator, "Idle"));
    EXPECT_EQ(animator->GetInteger("WinPose"), -1);

    // The first half has put WinPose back to -1, so only the Wax trigger can start a state here.
    // This time the whole object is switched off rather than the animator alone, and the kept
    // state has to survive that too.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetTrigger("Wax");
    app.Step();
    girl->SetActive(false);
    girl->SetActive(true);
    EXPECT_TRUE(InState(animator, "Wax"));
}

TEST_F(AnimatorStateMachineTest, DisabledAnimatorDoesNotAdvance) {
    animator->SetEnabled(false);
    animator->keepAnimatorStateOnDisable = true;
    // If it still ran, these 30 frames would bring the 2 s Idle to 0.25.
    app.RunFrames(30);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST(AnimatorHashTest, HashIsStableAndDistinguishesNames) {
    // Being inside a static_assert, this also requires the hash to be computable at compile time.
    static_assert(AnimatorStringToHash("") == static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("WinPose"), Animator::StringToHash(std::string("Win") + "Pose"));
    // The constant does not fit a signed int, hence the cast. Pinning an exact value makes any
    // change to the hash function fail here.
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xE40C292Cu));
    EXPECT_NE(Animator::StringToHash("TallyIn"), Animator::StringToHash("TallyOut"));
}

}  // namespace
