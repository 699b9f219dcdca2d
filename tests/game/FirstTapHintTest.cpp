// The first level's tap hint, through the whole game: it shows the way tap after tap to the first match,
// is gone after it, comes back only after the delay on a later visit, and never shows on other levels.
#include "tests/game/GameFixture.h"

#include "Game/Scenes/MainScene.h"
#include "Game/UI/FirstTapHint.h"
#include "Game/UI/TutorialHints.h"
#include "Trellis/UI/Tutorial/TutorialManager.h"
#include "engine/ui/CanvasGroup.h"

namespace {

class FirstTapHintTest : public GameFixture {
protected:
    FirstTapHint& Hint() const { return *Engine::FindObjectOfType<FirstTapHint>(); }
    Marlow::Trellis::UI::Tutorial& Tap() const {
        return *Engine::FindObjectOfType<Marlow::Trellis::UI::TutorialManager>()->TapTutorial;
    }
    // Where the hand's fingertip is on screen.
    glm::vec2 Pointed() const {
        Engine::UI::Canvas::ForceUpdateCanvases();
        return glm::vec2(TutorialAnchor(Tap())->GetTransform()->position());
    }
    glm::vec2 TopTileOnScreen(int column) const {
        Engine::Camera* camera = nullptr;
        for (Engine::Camera* c : Engine::Camera::allCameras())
            if (c->GetEntity()->GetName() == BoardCameraName) camera = c;
        return glm::vec2(camera->WorldToScreenPoint(Board().Tiles()[column].back()->GetTransform()->position()));
    }
};

TEST_F(FirstTapHintTest, TheHandShowsEachTapOfAClearingPlanUntilTheFirstMatch) {
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    app->Step();
    ASSERT_TRUE(Tap().IsShowing()) << "shown at once on the first visit";
    int matches = 0;
    Tray().OnTilesMatched.AddListener([&](TileType) { ++matches; });

    for (int taps = 0; matches == 0; ++taps) {
        ASSERT_LT(taps, 3) << "the first tray of three matches";
        const int column = Hint().PointedColumn();
        ASSERT_GE(column, 0);
        EXPECT_LT(glm::distance(Pointed(), TopTileOnScreen(column)), 2.0f) << "the fingertip is on the top tile";
        TapAt(probe->ColumnScreenPosition(column));
        ASSERT_TRUE(RunUntil([&] { return matches > 0 || !Tray().IsFull(); }, 120));
        app->RunFrames(40);
    }
    EXPECT_FALSE(Tap().IsShowing()) << "gone after the first match";
    EXPECT_EQ(Hint().PointedColumn(), -1);
    ASSERT_TRUE(ClearBoard()) << "the level plays on";
}

TEST_F(FirstTapHintTest, ALaterVisitShowsTheHandOnlyAfterTheDelayWithItsFade) {
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    app->Step();
    ASSERT_TRUE(Tap().IsShowing());

    StartGame();  // the player quits during level 1 and comes back
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    app->RunFrames(90);
    EXPECT_FALSE(Tap().IsShowing()) << "a reminder waits";
    ASSERT_TRUE(RunUntil([&] { return Tap().IsShowing(); }, 30));
    EXPECT_LT(Tap().GetComponent<Engine::UI::CanvasGroup>()->alpha, 0.3f) << "and fades in";
    EXPECT_GE(Hint().PointedColumn(), 0);
}

TEST_F(FirstTapHintTest, AnotherLevelHasNoHintAndATapOffThePlanEndsIt) {
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    app->Step();
    const int planned = Hint().PointedColumn();
    ASSERT_GE(planned, 0);
    int other = -1;
    for (int c = 0; c < static_cast<int>(Board().Tiles().size()); ++c)
        if (c != planned && !Board().Tiles()[c].empty()) other = c;
    ASSERT_GE(other, 0);
    TapAt(probe->ColumnScreenPosition(other));
    EXPECT_FALSE(Tap().IsShowing()) << "the player found their own way";

    // Fill the tray whatever it makes, and let it be judged, so the board can be cleared from there.
    while (!Tray().IsFull()) {
        for (int c = 0; c < static_cast<int>(Board().Tiles().size()); ++c)
            if (!Board().Tiles()[c].empty() && !Tray().IsFull()) TapAt(probe->ColumnScreenPosition(c));
    }
    ASSERT_TRUE(RunUntil([&] { return Tray().ResultTiles().empty() && !(Girl() && Girl()->AnimationPlaying); }, 600));
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(30);
    PressNextLevel();
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
    app->RunFrames(200);
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 1);
    EXPECT_FALSE(Tap().IsShowing());
    EXPECT_EQ(Hint().PointedColumn(), -1);
}

}  // namespace
