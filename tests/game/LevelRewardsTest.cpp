// Level rewards in play: a level's reward is the player's once that level is completed, also when the
// series then wraps to its first level in the same run.
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/LevelSeries.h"

namespace {

class LevelRewardsTest : public GameFixture {
protected:
    bool Unlocked(const std::string& id) const {
        const auto& ids = GleamInventory::Instance()->UnlockedIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Plays the current level through its tally and waits for the next one to be played.
    void PlayLevel() {
        ASSERT_TRUE(ClearBoard());
        ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
        app->RunFrames(30);
        PressNextLevel();
        ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
    }
};

TEST_F(LevelRewardsTest, ARewardIsGrantedWhenItsLevelIsCompletedAndWrappingLosesNone) {
    Engine::LogCapture log;
    std::vector<std::string> unlocked;
    GleamInventory::Instance()->OnItemUnlocked.AddListener([&](std::string id) { unlocked.push_back(id); });
    ASSERT_FALSE(Unlocked("Girl_Mira"));

    // The first day's four levels in one run: the fourth one's reward comes with its completion.
    for (int level = 0; level < 4; ++level) {
        if (level == 3) EXPECT_FALSE(Unlocked("Girl_Mira")) << "before the level that gives her";
        PlayLevel();
        if (HasFatalFailure()) return;
    }
    EXPECT_TRUE(Unlocked("Girl_Mira"));
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Girl_Mira"}));

    // On to the last level of the series (chosen as the debug menu does) and past it: the series starts
    // over, and the index saved for its first level, 0, earns nothing at a start.
    auto* series = Marlow::Trellis::Levels::LevelFlowSettings::GlobalInstance()->GetLevelSeries();
    const int last = series->LevelCount() - 1;
    Controller().LoadLevel(series->GetLevels().at(static_cast<std::size_t>(last)).Get(), false);
    ASSERT_TRUE(RunUntil([&] { return InPhase<PlayPhase>() && !Controller().IsChangingPhase(); }));
    ASSERT_EQ(Controller().GetCurrentGlobalLevelIndex(), last);
    PlayLevel();
    ASSERT_EQ(Controller().GetCurrentGlobalLevelIndex(), 0) << "the series wrapped";
    PlayLevel();
    ASSERT_EQ(Engine::Prefs::GetInt("zadnjo_nivo", -1), 0);

    // Every reward up to the last level is granted, each once.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"Girl_Mira", "Girl_Zoe", "Girl_Lena"}));
    StartGame();
    EXPECT_TRUE(Unlocked("Girl_Mira"));
    EXPECT_TRUE(Unlocked("Girl_Zoe"));
    EXPECT_TRUE(Unlocked("Girl_Lena"));
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().back().message);
}

}  // namespace
