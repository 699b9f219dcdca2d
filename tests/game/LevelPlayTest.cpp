// A level played end to end through the input path, with the shipped content.
#include "tests/game/GameFixture.h"

#include "engine/vcam/VirtualCamera.h"
#include "Game/Cameras/CamerasManager.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"

namespace {

// Runs one full turn of the loop: clear the board, reach the tally, press the button, land in play
// again. The waits go through RunUntil on the phase, so the test depends on the order of the
// phases and not on how many frames each one takes.
TEST_F(GameFixture, AWholeLevelThroughTapsThenTheTallyButtonSetsUpTheNextLevel) {
    Engine::LogCapture log;
    EXPECT_EQ(Label(), "LEVEL 1") << "nothing stored yet: the first level number";
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 0);
    ASSERT_NE(Girl(), nullptr) << "the level's girl is created under the holder";

    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); })) << "an empty board ends play after the last makeover";
    EXPECT_TRUE(Board().CheckIfAllTilesUsed());
    auto* cameras = CamerasManager::Instance();
    // In the tally both tally cameras stand at 10 and the zoomed board camera at 0, so the tally
    // framing outranks it.
    EXPECT_EQ(cameras->GameTallyCamera->priority, 10);
    EXPECT_EQ(cameras->GirlTallyCamera->priority, 10);
    EXPECT_EQ(cameras->GameZoomedCamera->priority, 0);

    app->RunFrames(30);  // the tally animates in
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 1);
    EXPECT_EQ(Label(), "LEVEL 2");
    EXPECT_FALSE(Board().CheckIfAllTilesUsed()) << "the next board is laid out";
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().back().message);
}

TEST_F(GameFixture, AMixedTrayMadeWithTapsGoesBackToItsColumnsAndTheLevelIsStillCleared) {
    Engine::LogCapture log;
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    // A copy taken before the first tap. Comparing it with a later Layout() checks each column's
    // tiles and their order, not just the totals.
    const MatchPlanner::Board before = Layout();
    const std::size_t capacity = Tray().TilePositions.size();
    const std::vector<int> wrong = MatchPlanner::MixedTray(before, capacity);
    // MixedTray gives an empty list when no mixed tray can be made, so this stops the test before
    // it goes on with too few taps.
    ASSERT_EQ(wrong.size(), capacity) << "the first level has two kinds on top";
    int returned = 0, matched = 0;
    // Both listeners write to this function's locals, so their tokens are kept and the listeners
    // removed before the locals go away.
    const auto returnedToken = Tray().OnTileReturned.AddListener([&](GameTile*) { ++returned; });
    const auto matchedToken = Tray().OnTilesMatched.AddListener([&](TileType) { ++matched; });

    for (int column : wrong) {
        TapAt(probe->ColumnScreenPosition(column));
        app->RunFrames(2);
    }
    // Has to come right after the last tap's two frames: once the tray has been judged it is empty
    // again.
    ASSERT_TRUE(Tray().IsFull()) << "every tap of the wrong tray was taken";
    ASSERT_TRUE(RunUntil([&] { return Tray().ResultTiles().empty(); })) << "the tray is judged and emptied";
    EXPECT_EQ(returned, static_cast<int>(capacity));
    EXPECT_EQ(matched, 0);
    EXPECT_EQ(Layout(), before) << "the rejected tiles are back on top of the columns they came from";

    ASSERT_TRUE(ClearBoard()) << "the board can still be cleared";
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    std::size_t tiles = 0;
    for (const auto& column : before) tiles += column.size();
    // The rejected tray added no match, so the total is that of an untouched board: 18 tiles with
    // a tray of 3 give 6 matches.
    EXPECT_EQ(matched, static_cast<int>(tiles / capacity)) << "every tile was matched, none lost";
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().back().message);
    Tray().OnTileReturned.RemoveListener(returnedToken);
    Tray().OnTilesMatched.RemoveListener(matchedToken);
}

// The girl's animation end is heard by the play phase first, then the tray. On the last match the play
// phase completes and unsubscribes the tray inside that very call; the tray still hears it, so every
// match of the level, the last one too, advances the hint list.
TEST_F(GameFixture, TheTrayHearsTheEndOfTheLastMakeoverThoughThePlayPhaseEndedFirst) {
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    std::size_t tiles = 0;
    for (const auto& column : Board().Tiles()) tiles += column.size();
    const int matches = static_cast<int>(tiles / Tray().TilePositions.size());
    ASSERT_GT(matches, 1);
    ASSERT_EQ(Tray().MatchesMade(), 0) << "the first hint is on show";
    int heard = 0;
    // This listener is not removed, so it is the one that ListenerCount still finds at the end.
    Girl()->OnAnimationDone.AddListener([&] { ++heard; });

    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    EXPECT_EQ(heard, matches);
    EXPECT_EQ(Tray().MatchesMade(), matches) << "the tray heard the end of every makeover, the last one too";
    EXPECT_EQ(Girl()->OnAnimationDone.ListenerCount(), 1) << "the play phase's and the tray's listeners are gone";
}

TEST_F(GameFixture, TheTallyEndsOnlyOnceTheFlashCoversTheScreenAndOnceForManyClicks) {
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(30);
    const float inDuration = Marlow::Trellis::UI::FlashEffectSettings::GlobalInstance()->InDuration();
    const int coverFrames = static_cast<int>(inDuration * 60.0f);
    // At 60 frames to the second, a fade-in of 0.25 s gives 15 cover frames, and the loop below
    // checks the first 11. Requiring more than 3 keeps the loop's bound from going negative, and
    // the four frames left out are slack around the moment of full cover.
    ASSERT_GT(coverFrames, 3);

    PressNextLevel();
    PressNextLevel();  // an impatient second press while the flash runs
    for (int i = 0; i < coverFrames - 4; ++i) {
        app->Step();
        ASSERT_TRUE(InPhase<TallyPhase>()) << "still the tally at frame " << i << " of the flash's fade-in";
        ASSERT_TRUE(Tally().Canvas->IsEnabled()) << "the tally screen stays up under the fading-in flash";
    }
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }, 120));
    EXPECT_FALSE(Tally().Canvas->IsEnabled());
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 1) << "two presses complete one tally, not two levels";
    // Time for a completion left over from the second press to show itself.
    app->RunFrames(120);
    EXPECT_TRUE(InPhase<PlayPhase>()) << "the new level is not completed by the second press";
}

TEST_F(GameFixture, SuccessiveTalliesStrikeWinPosesZeroOneTwoThenZero) {
    std::vector<int> poses;
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(ClearBoard()) << "level " << level;
        ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
        // Read during the tally, before the button leads on to the next level. Four levels are
        // needed to see the wrap: three give 0, 1, 2 and the fourth gives 0 again.
        poses.push_back(Girl()->MasterAnimator()->GetInteger("WinPose"));
        app->RunFrames(30);
        PressNextLevel();
    }
    EXPECT_EQ(poses, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(GameFixture, ProgressSurvivesARestartAndAQuitMidLevelReplaysThatLevel) {
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(30);
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    // Part of level 2 played, then the game is quit.
    TapAt(probe->ColumnScreenPosition(0));

    // Starts the game anew within the same test, so the level can only come from what was stored.
    // Index 1 shows that the finished level was saved, and the empty tray that the tap made in
    // level 2 was not.
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 1) << "level 2 again, from its start";
    EXPECT_EQ(Label(), "LEVEL 2");
    EXPECT_TRUE(Tray().ResultTiles().empty());
}

}  // namespace
