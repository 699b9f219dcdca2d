// Whole levels driven through a small controller: order of levels, saved progress, special replays,
// the ads manager that cannot answer, start-up errors, restarts and level-end clean-up.
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "Trellis/Levels/LevelEndDestroyable.h"
#include "Trellis/Levels/LvlCData.h"

namespace LevelFlowTesting {
namespace {

// Tests build the controller, set what they need (saved progress, a ready video) and then call
// Step, since Build alone sets up no level. After that they read controller->setups, which gains
// one level id for each set-up.
class LevelControllerTest : public LevelFlowFixture {
protected:
    // Setup (instant), Play, Tally: the usual shape of a level.
    void BuildUsualLevel(bool withManagers = true) {
        Build(
            [&] {
                // An instant phase ends without a CompletePhase call, so after the first step Play
                // is already the current phase.
                AddPhase<RecordingInstantPhase>("Setup");
                play = AddPhase<Phase<1>>("Play");
                tally = AddPhase<Phase<2>>("Tally");
            },
            withManagers);
    }

    // Lets the current phase finish its entry, then completes it; repeated until a new level is set up.
    void PlayLevel() {
        // The end of a level shows as one more entry in setups. Each round completes a phase:
        // three frames outlast the one-frame entry, during which the controller refuses the call.
        // The usual level needs a completion for Play and one for Tally; the limit of ten keeps a
        // stuck flow from looping forever.
        const std::size_t before = controller->setups.size();
        for (int guard = 0; guard < 10 && controller->setups.size() == before; ++guard) {
            app->RunFrames(3);
            controller->CompletePhase();
        }
        ASSERT_GT(controller->setups.size(), before) << "the level did not end";
    }

    Phase<1>* play = nullptr;
    Phase<2>* tally = nullptr;
};

TEST_F(LevelControllerTest, PlaysTheSeriesInOrderSavingEachLevelAndWrapsToTheFirst) {
    BuildUsualLevel();
    app->Step();
    ASSERT_EQ(controller->setups, (std::vector<std::string>{"Level_0"}));
    EXPECT_TRUE(Journaled("Setup:action after 3 injects"));
    EXPECT_EQ(controller->GetCurrentPhase(), play);

    PlayLevel();
    EXPECT_EQ(SavedLevel(), 0);
    PlayLevel();  // Level_1 has a special variant, but no rewarded video is ready
    EXPECT_EQ(SavedLevel(), 1);
    PlayLevel();
    EXPECT_EQ(SavedLevel(), 2);
    EXPECT_EQ(controller->setups, (std::vector<std::string>{"Level_0", "Level_1", "Level_2", "Level_0"}));
    // The number counts from 1 when nothing is stored and gains one for each normal level
    // completed: three levels give 1 + 3 = 4, although the series is back at Level_0.
    EXPECT_EQ(Engine::Prefs::GetInt("zadnjo_nivo_za_pokazuenje", 1), 4) << "the shown number grows past the wrap";
    EXPECT_EQ(controller->GetDisplayableCurrentLevel(), 4);
}

// The first level is the one after the saved index, wrapping at the end: with three levels, a
// saved 2 leads to 3, which is past the last and becomes 0.
TEST_F(LevelControllerTest, FirstLevelFollowsTheSavedProgress) {
    struct Case {
        int saved;
        const char* first;
    } cases[] = {{-1, "Level_0"}, {0, "Level_1"}, {1, "Level_2"}, {2, "Level_0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        RestartApplication();
        // Each row gets a fresh store, so no key is left from the row before. The row with -1
        // writes no key and stands for a first run.
        Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        if (c.saved >= 0) Engine::Prefs::SetInt("zadnjo_nivo", c.saved);
        BuildUsualLevel();
        app->Step();
        ASSERT_FALSE(controller->setups.empty());
        EXPECT_EQ(controller->setups.front(), c.first);
    }
}

TEST_F(LevelControllerTest, ProgressSurvivesARestartOfTheGame) {
    BuildUsualLevel();
    app->Step();
    PlayLevel();
    PlayLevel();
    ASSERT_EQ(SavedLevel(), 1);

    RestartApplication();  // same stored preferences
    BuildUsualLevel();
    app->Step();
    EXPECT_EQ(controller->setups, (std::vector<std::string>{"Level_2"}));
}

TEST_F(LevelControllerTest, ReadyVideoReplaysTheLevelAsSpecialWhichSavesNothing) {
    Engine::Prefs::SetInt("zadnjo_nivo", 0);
    BuildUsualLevel();
    // Set before Level_1 ends, because its completion is where a ready video makes the next set-up
    // the special variant.
    ads->ready = true;
    app->Step();
    ASSERT_EQ(controller->setups, (std::vector<std::string>{"Level_1"}));

    PlayLevel();
    EXPECT_EQ(controller->setups.back(), "Level_1_Gold");
    EXPECT_TRUE(controller->IsSpecial());
    // The special variant keeps the global index of its level; only the id changes, from Level_1
    // to Level_1_Gold.
    EXPECT_EQ(controller->GetCurrentGlobalLevelIndex(), 1);
    LvlCData* data = controller->Board().Get<LvlCData>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsSpecial());
    EXPECT_EQ(*data->SpecialType, "Gold");
    EXPECT_EQ(SavedLevel(), 1);
    // Read after the normal completion has been counted, so the comparison at the end shows what
    // the special one adds.
    const int shownNumber = Engine::Prefs::GetInt("zadnjo_nivo_za_pokazuenje", 1);

    PlayLevel();
    EXPECT_EQ(controller->setups.back(), "Level_2") << "after the special variant comes the level after it";
    EXPECT_FALSE(controller->IsSpecial());
    EXPECT_EQ(SavedLevel(), 1) << "completing the special variant saves nothing";
    EXPECT_EQ(Engine::Prefs::GetInt("zadnjo_nivo_za_pokazuenje", 1), shownNumber);
}

// The framework's own ads manager fails IsRewardAdReady with not-implemented: the level counts as having
// no video ready, the flow goes on, and the failure is logged once however often it happens.
TEST_F(LevelControllerTest, AdsManagerThatCannotAnswerMeansNoSpecialAndOneLoggedError) {
    Engine::LogCapture capture;
    Engine::Prefs::SetInt("zadnjo_nivo", 0);
    // Built without the fixture's managers, because TestAds would answer the question. The plain
    // AdsManager takes its place, and all three managers are added before the first step.
    BuildUsualLevel(false);
    TestInventory::AddInventoryOnSceneIfMissing();
    Marlow::Trellis::Ads::AdsManager::CreateIfDoesntExist();
    Marlow::Trellis::Analytics::AnalyticsManager::CreateIfDoesntExist<TestAnalytics>();
    app->Step();
    // The four completed levels are Level_1, Level_2, Level_0 and Level_1, so the one that wants a
    // special variant ends twice while the error is logged once.
    for (int i = 0; i < 4; ++i) PlayLevel();  // Level_1 completes twice
    EXPECT_EQ(controller->setups,
              (std::vector<std::string>{"Level_1", "Level_2", "Level_0", "Level_1", "Level_2"}));
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "Ads method 'IsRewardAdReady' not implemented."), 1);
}

TEST_F(LevelControllerTest, NothingStartsWithoutAnInventoryOrASeries) {
    struct Case {
        const char* name;
        bool writeSeries;
        bool addInventory;
        const char* error;
    } cases[] = {
        {"no inventory", true, false,
         "Missing Inventory on scene. You must have an Inventory for the LevelController to properly work."},
        {"no series", false, true, "Missing level series from Level Flow Settings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAsset("LevelFlowSettings", c.writeSeries ? R"({"type": "LevelFlowSettings", "levelSeries": "Data/Levels/Series"})"
                                                      : R"({"type": "LevelFlowSettings"})");
        RestartApplication();
        // Opened anew for each row, so the count covers that row alone. Over three frames it also
        // shows that the error is not repeated every frame.
        Engine::LogCapture capture;
        BuildUsualLevel(false);
        if (c.addInventory) TestInventory::AddInventoryOnSceneIfMissing();
        app->RunFrames(3);
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error, c.error), 1);
        EXPECT_TRUE(controller->setups.empty());
        EXPECT_FALSE(Journaled("Play:enter"));
    }
}

TEST_F(LevelControllerTest, RestartPlaysTheNormalVariantAgainAndSkipsMarkedPhases) {
    Engine::Prefs::SetInt("zadnjo_nivo", 0);
    Phase<3>* intro = nullptr;
    Build([&] {
        intro = AddPhase<Phase<3>>("Intro");
        intro->SkipWhenRestart = true;
        play = AddPhase<Phase<1>>("Play");
    });
    configure = nullptr;
    ads->ready = true;
    app->Step();
    PlayLevel();
    ASSERT_EQ(controller->setups.back(), "Level_1_Gold");
    app->RunFrames(3);
    // Intro was entered in the earlier levels, and those entries would make the check for
    // "Intro:enter" below fail.
    journal.clear();

    // The set-up happens inside this call: the checks that follow pass without running another
    // frame.
    controller->RestartLevel();
    EXPECT_EQ(controller->setups.back(), "Level_1") << "a restart always plays the normal variant";
    EXPECT_FALSE(controller->IsSpecial());
    EXPECT_TRUE(Journaled("Intro:skip"));
    EXPECT_FALSE(Journaled("Intro:enter"));
    EXPECT_EQ(controller->GetCurrentPhase(), play);

    PlayLevel();
    EXPECT_EQ(SavedLevel(), 1);
    EXPECT_EQ(controller->setups.back(), "Level_1_Gold") << "a restarted level still offers its special variant";
}

TEST_F(LevelControllerTest, LevelEndDestroyablesGoAtTheNextSetUpInactiveOnesToo) {
    BuildUsualLevel();
    app->Step();
    auto* effect = Engine::Entity::Create("Effect");
    auto* component = effect->AddComponent<PhaseObject>();
    EXPECT_EQ(LevelEndDestroyableExtensions::DestroyAtLevelEnd(component), component);
    // Marking the same entity twice must leave a single marker, as the count below shows.
    LevelEndDestroyableExtensions::DestroyAtLevelEnd(component);
    EXPECT_EQ(effect->GetComponents<LevelEndDestroyable>().size(), 1u);
    auto* hidden = Engine::Entity::Create("Hidden");
    hidden->AddComponent<LevelEndDestroyable>();
    hidden->SetActive(false);
    auto* kept = Engine::Entity::Create("Kept");
    // A Ref turns false once its object is destroyed, which a raw pointer cannot show. The
    // pointers effect and hidden must not be used after the level ends.
    Engine::Ref<Engine::Entity> effectRef(effect), hiddenRef(hidden), keptRef(kept);

    PlayLevel();
    app->Step();
    EXPECT_FALSE(effectRef);
    EXPECT_FALSE(hiddenRef);
    EXPECT_TRUE(keptRef);
}

TEST_F(LevelControllerTest, LoadLevelRefusesALevelOutsideTheSeries) {
    BuildUsualLevel();
    app->Step();
    // The type is right but the series does not hold this level. The refusal changes nothing:
    // setups still has its single entry.
    TestLevel stranger;
    EXPECT_THROW(controller->LoadLevel(&stranger, false), Engine::ArgumentError);
    EXPECT_EQ(controller->setups.size(), 1u);
    Level* last = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries()->GetLevel(2);
    // The special flag is taken as given: this level has no SpecialAfterLevel and no video is
    // ready, yet its special variant is loaded.
    controller->LoadLevel(last, true);
    EXPECT_EQ(controller->setups.back(), "Level_2_Gold");
    // Global index 2 is the only level of the second day: day index 1, shown as day 2, position 0
    // within the day.
    EXPECT_EQ(controller->GetCurrentDayIndex(), 1);
    EXPECT_EQ(controller->GetDisplayableCurrentDay(), 2);
    EXPECT_EQ(controller->GetCurrentLevelInDayIndex(), 0);
}

}  // namespace
}  // namespace LevelFlowTesting
