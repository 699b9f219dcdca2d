// GirlController's entry points on a real girl: the match trigger goes to the master controller only, the
// board stays locked exactly until the animation reports its end, and the win pose parameter.
#include "engine/core/Errors.h"
#include "tests/game-girl/GirlFixture.h"

namespace {

using GirlControllerTest = GirlFixture;

TEST_F(GirlControllerTest, MatchTriggerGoesToTheMasterOnlyAndPlayingLastsUntilAnimationEnded) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    std::vector<bool> playingWhenDone;
    girl->OnAnimationDone.AddListener([&] { playingWhenDone.push_back(girl->AnimationPlaying); });

    girl->PlayMatchAnimation(TileType::Lipstick);
    EXPECT_TRUE(girl->AnimationPlaying);
    EXPECT_TRUE(girl->MasterAnimator()->IsTriggerSet("Lipstick"));
    // The tools controller has a "Lipstick" trigger of its own, set later by the master's clip.
    ASSERT_TRUE(girl->ToolsAnimator()->HasParameter(Engine::Animator::StringToHash("Lipstick")));
    EXPECT_FALSE(girl->ToolsAnimator()->IsTriggerSet("Lipstick"));
    EXPECT_FALSE(girl->RigAnimator()->IsTriggerSet("Lipstick"));

    app->Step();
    EXPECT_TRUE(girl->MasterAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Lipstick"));
    // Locked on every frame until the clip's AnimationEnded event, and the event comes once.
    const int frames = RunUntil([&] { return !playingWhenDone.empty(); }, 240);
    EXPECT_LT(frames, 240);
    EXPECT_EQ(playingWhenDone, std::vector<bool>{false});
    RunUntil([] { return false; }, 60);
    EXPECT_EQ(playingWhenDone.size(), 1u);
    EXPECT_FALSE(girl->AnimationPlaying);
}

TEST_F(GirlControllerTest, AnimationEndedClearsPlayingAndRaisesDone) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    int done = 0;
    girl->OnAnimationDone.AddListener([&] { ++done; });
    girl->AnimationPlaying = true;
    girl->AnimationEnded();
    EXPECT_FALSE(girl->AnimationPlaying);
    EXPECT_EQ(done, 1);
}

// A kind the master has no animation for would leave the board locked for good: it is logged and ends
// by itself at the next frame instead.
TEST_F(GirlControllerTest, AKindWithoutAnAnimationIsLoggedAndEndsAtTheNextFrame) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    int done = 0;
    girl->OnAnimationDone.AddListener([&] { ++done; });

    girl->PlayMatchAnimation(TileType::Empty);
    EXPECT_TRUE(girl->AnimationPlaying);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "no trigger 'Empty'"), 1);
    EXPECT_EQ(done, 0);
    app->Step();
    EXPECT_FALSE(girl->AnimationPlaying);
    EXPECT_EQ(done, 1);
}

TEST_F(GirlControllerTest, WinPoseIsSetAndResetOnTheMaster) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    Engine::Animator& master = *girl->MasterAnimator().Get();
    EXPECT_EQ(master.GetInteger("WinPose"), -1);
    for (int i : {0, 1, 2}) {
        girl->PlayWinAnimation(i);
        EXPECT_EQ(master.GetInteger("WinPose"), i);
        girl->ResetWinAnimation();
        EXPECT_EQ(master.GetInteger("WinPose"), -1);
    }
}

TEST_F(GirlControllerTest, AMissingAnimatorIsAnErrorNamingIt) {
    auto* bare = Engine::Entity::Create("Bare Girl")->AddComponent<GirlController>();
    try {
        bare->PlayMatchAnimation(TileType::Wax);
        FAIL() << "no error";
    } catch (const Engine::MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("no master animator"), std::string::npos) << e.what();
    }
    EXPECT_THROW(bare->SetTriggerOnRig("ANI_Female_Idle_Customer"), Engine::MissingReferenceError);
    EXPECT_THROW(bare->SetTriggerOnTools("Wax"), Engine::MissingReferenceError);
    // Textures need no animator; with no renderers there is nothing to paint.
    EXPECT_NO_THROW(bare->SetupTextures(GirlTextures{}));
}

// An animation event reaches the controller's entry points by name.
TEST_F(GirlControllerTest, AnimationEventsCallTheEntryPoints) {
    GirlController* girl = Spawn();
    ASSERT_NE(girl, nullptr);
    Engine::AnimationEventArg trigger;
    trigger.kind = Engine::AnimationEventArg::Kind::String;
    trigger.stringParameter = "Wax";
    EXPECT_TRUE(girl->OnAnimationEvent("SetTriggerOnTools", trigger));
    EXPECT_TRUE(girl->ToolsAnimator()->IsTriggerSet("Wax"));
    trigger.stringParameter = "RemoveMoustache";
    EXPECT_TRUE(girl->OnAnimationEvent("SetTriggerOnRig", trigger));
    EXPECT_TRUE(girl->RigAnimator()->IsTriggerSet("RemoveMoustache"));
    girl->PlayWinAnimation(2);
    EXPECT_TRUE(girl->OnAnimationEvent("ResetWinAnimation", {}));
    EXPECT_EQ(girl->MasterAnimator()->GetInteger("WinPose"), -1);
    EXPECT_FALSE(girl->OnAnimationEvent("PlaySound", {}));  // the GirlSFXPlayer's
}

}  // namespace
