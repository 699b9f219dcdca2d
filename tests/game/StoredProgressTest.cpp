// A player of the first shipped series (42 levels in 12 days, progress stored without a series id)
// starts the game with the current series: play continues at the first level of the day that holds the
// same share of the series, with the level number, the girls and the money as they were.
#include <algorithm>
#include <string>
#include <vector>

#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"
#include "tests/game/GameFixture.h"

namespace {

TEST_F(GameFixture, ProgressOfTheFirstSeriesContinuesInTheCurrentOne) {
    struct Case {
        const char* what;
        int oldIndex;       // last completed level of the 42
        int expectedLevel;  // global index played now
    } cases[] = {
        {"the first level done: on to the second, not the first again", 0, 1},
        {"the first day of three levels done: the first level of the second day", 2, 4},
        {"half way: the day at half of the series", 20, 32},
        {"the whole series done: the first level of the last day", 41, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Prefs::DeleteAll();
        Engine::Prefs::SetInt("zadnjo_nivo", c.oldIndex);
        Engine::Prefs::SetInt("zadnjo_nivo_za_pokazuenje", c.oldIndex + 2);
        Engine::Prefs::SetInt("keshkolica", 75);
        Engine::Prefs::SetString("torbicka", R"(["Girl_Lena","Girl_Zoe","Girl_Mira","Girl_Ava"])");
        Engine::LogCapture log;
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
        auto* series = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries();
        ASSERT_NE(series, nullptr);
        ASSERT_GE(series->LevelCount(), 60);
        EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), c.expectedLevel);
        EXPECT_EQ(series->GetLevelIndexInDay(c.expectedLevel), c.oldIndex == 0 ? 1 : 0);
        EXPECT_EQ(Label(), "LEVEL " + std::to_string(c.oldIndex + 2)) << "the level number goes on";
        EXPECT_EQ(GleamInventory::Instance()->GetCurrentMoney(), 75);
        const auto& ids = GleamInventory::Instance()->UnlockedIds();
        for (const char* girl : {"Girl_Mira", "Girl_Zoe", "Girl_Lena"})
            EXPECT_NE(std::find(ids.begin(), ids.end(), girl), ids.end()) << girl << " is still hers";
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0)
            << (log.Entries().empty() ? "" : log.Entries().back().message);

        if (c.oldIndex != 2) continue;
        // Completing the level counts in the current series from then on: a restart stays there.
        ASSERT_TRUE(ClearBoard());
        ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
        app->RunFrames(30);
        PressNextLevel();
        ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>(); }));
        EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), c.expectedLevel + 1);
    }
}

}  // namespace
