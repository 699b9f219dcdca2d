// The tally's progress towards the next girl, through whole levels played with taps: a quarter of the way
// after the first level, half after the second, three quarters after the third, and the earned girl
// revealed after the fourth, the last of the first day.
#include <string>
#include <vector>

#include "Game/UI/GleamItemUnlockProgressionUI.h"
#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "engine/assets/Resources.h"
#include "tests/game/GameFixture.h"

namespace {

using Marlow::Trellis::Inventory::DisplayableInventoryItem;

TEST_F(GameFixture, TheTallyShowsTheWayToTheNextGirlAndRevealsHerWhenEarned) {
    struct Step {
        const char* label;
        bool earned;
    };
    const std::vector<Step> steps = {{"25%", false}, {"50%", false}, {"75%", false}, {"100%", true}};
    for (std::size_t level = 0; level < steps.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        ASSERT_TRUE(ClearBoard());
        ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
        app->RunFrames(60);  // the fill and the counter run for half a second
        GleamItemUnlockProgressionUI* progress = Tally().UnlockProgress.Get();
        ASSERT_NE(progress, nullptr);
        ASSERT_TRUE(progress->ProgressBar->ProgressHolder->activeSelf());
        EXPECT_EQ(progress->ProgressText->Text->text, steps[level].label);
        ASSERT_TRUE(progress->ItemImage->sprite);
        // The next girl is Mira, the reward of level 4.
        EXPECT_EQ(progress->ItemImage->sprite->texture()->path(),
                  Engine::Resources::Load<DisplayableInventoryItem>("Data/Inventory/Items/Mira")->GetIcon()->texture()->path());
        EXPECT_EQ(progress->ItemImage->color == progress->TintEnabledItemColor, steps[level].earned);
        PressNextLevel();
    }
}

}  // namespace
