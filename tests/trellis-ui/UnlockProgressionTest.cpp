// The unlock progress display and its bar: the worked ten-level series as a table, truncation of the
// label, an animated refresh (counter, fill, end sound only at 100%), and the bar's own fills.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "Trellis/Levels/Level.h"
#include "Trellis/UI/Flash/AnimatedCounter.h"
#include "Trellis/UI/Progress/ItemUnlockProgressionUI.h"
#include "Trellis/UI/Progress/ProgressBar.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using Marlow::Trellis::Inventory::DisplayableInventoryItem;
using Marlow::Trellis::Inventory::IInventoryItem;
using Marlow::Trellis::Levels::Level;
using Marlow::Trellis::UI::AnimatedCounter;
using Marlow::Trellis::UI::ProgressBar;
using Marlow::Trellis::UI::ProgressBarSettings;

// Stands in for a game's inventory: which item ids are unlocked.
struct FakeInventory {
    static FakeInventory* Instance();
    // A null item counts as locked, so callers need no check of their own.
    bool IsUnlocked(const IInventoryItem* item) const { return item && unlocked.count(item->GetUniqueId()) > 0; }
    std::set<std::string> unlocked;
};

// A single instance shared by all the tests here, so the fixture's constructor empties it to keep
// one test's unlocks out of the next.
FakeInventory fakeInventory;
FakeInventory* FakeInventory::Instance() { return &fakeInventory; }

using Display = Marlow::Trellis::UI::ItemUnlockProgressionUI<FakeInventory>;

// Builds the levels, rewards and widgets by hand and wires them together, so each test only picks
// the unlocked ids and calls Refresh. The fixture owns the sprites, items and levels that the
// display reaches through plain pointers.
class UnlockProgressionTest : public ::testing::Test {
protected:
    UnlockProgressionTest() {
        Engine::Log::SetEchoToStderr(false);
        fakeInventory.unlocked.clear();
        // Ten levels; rewards on levels 2 and 5 only.
        for (int i = 0; i < 10; ++i) {
            auto level = std::make_unique<Level>();
            if (i == 2 || i == 5) {
                auto item = std::make_unique<DisplayableInventoryItem>();
                // The id carries the level's index, so the tests can unlock the reward of level 2
                // by writing Girl2.
                item->UniqueId = "Girl" + std::to_string(i);
                icons.push_back(std::make_unique<Engine::Sprite>("art/girl" + std::to_string(i) + ".svg", 8, 8));
                item->Icon = icons.back().get();
                // The address is read before the move on the next line, which leaves item empty.
                // The object itself does not move, so the pointer stays good. The level below is
                // handled in the same order.
                level->LevelRewardAsset = item.get();
                items.push_back(std::move(item));
            }
            levels.push_back(level.get());
            owned.push_back(std::move(level));
        }
        // Half a second, so that 15 steps land part way through a fill and 45 steps are past its
        // end.
        barSettings.animatedFillDuration = 0.5f;
        {
            Engine::ConstructionScope scope;
            Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
            canvas->AddComponent<Engine::UI::Canvas>();
            // The bar's component sits above the holder it shows and hides.
            Engine::Entity* barEntity = Engine::Entity::CreateUI("Bar", canvas->GetTransform());
            holder = Engine::Entity::CreateUI("Holder", barEntity->GetTransform());
            fill = Engine::Entity::CreateUI("Fill", holder->GetTransform())->AddComponent<Engine::UI::Image>();
            fill->type = Engine::UI::Image::Type::Filled;
            bar = barEntity->AddComponent<ProgressBar>();
            bar->OverrideGlobalSettings = true;
            bar->CustomSettings = &barSettings;
            bar->ProgressHolder = holder;
            bar->ProgressFill = fill;
            icon = Engine::Entity::CreateUI("Icon", canvas->GetTransform())->AddComponent<Engine::UI::Image>();
            Engine::Entity* label = Engine::Entity::CreateUI("Percent", canvas->GetTransform());
            text = label->AddComponent<Engine::UI::Text>();
            // Sits on the same entity as the text and writes to it, so the tests read the running
            // count from text.
            counter = label->AddComponent<AnimatedCounter>();
            counter->Text = text;
            display = canvas->AddComponent<Display>();
            display->OverrideGlobalSettings = true;
            display->CustomSettings = &displaySettings;
            display->ProgressBar = bar;
            display->ItemImage = icon;
            display->ProgressText = counter;
        }
        app.Step();
    }

    // Judges by the icon's tint, the visible sign that the reward has been reached.
    bool Earned() const { return icon->color == display->TintEnabledItemColor; }

    Engine::Application app;
    std::vector<std::unique_ptr<Engine::Sprite>> icons;
    std::vector<std::unique_ptr<DisplayableInventoryItem>> items;
    std::vector<std::unique_ptr<Level>> owned;
    Display::LevelList levels;
    ProgressBarSettings barSettings;
    Marlow::Trellis::UI::ItemUnlockProgressionUISettings displaySettings;
    Engine::Entity* holder = nullptr;
    Engine::UI::Image* fill = nullptr;
    ProgressBar* bar = nullptr;
    Engine::UI::Image* icon = nullptr;
    Engine::UI::Text* text = nullptr;
    AnimatedCounter* counter = nullptr;
    Display* display = nullptr;
};

TEST_F(UnlockProgressionTest, TheBarIsHiddenAndEmptyUntilTheFirstRefresh) {
    EXPECT_FALSE(holder->activeSelf());
    // Checked after the constructor's own step, so neither the bar nor the display may show or
    // fill anything without a Refresh.
    EXPECT_EQ(bar->GetCurrentFill(), 0.0f);
}

TEST_F(UnlockProgressionTest, ProgressTowardsTheNextRewardAfterEachLevel) {
    struct Case {
        int lastCompleted;
        std::set<std::string> unlocked;
        const char* label;
        float fill;
        int rewardLevel;
        bool earned;
    };
    // Progress is (last - previous) / (next - previous), where previous is the last reward level
    // already unlocked, or -1 for none. After level 0 that is 1 / 3; after level 3 with Girl2
    // unlocked it is (3 - 2) / (5 - 2), again 1 / 3. The label drops the fraction, so 66.67 shows
    // as 66%.
    const Case cases[] = {
        {-1, {}, "0%", 0.0f, 2, false},
        {0, {}, "33%", 1.0f / 3.0f, 2, false},
        {1, {}, "66%", 2.0f / 3.0f, 2, false},
        {2, {}, "100%", 1.0f, 2, true},  // level 2's own reward is not granted until the next start
        {3, {"Girl2"}, "33%", 1.0f / 3.0f, 5, false},
        {5, {"Girl2"}, "100%", 1.0f, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("last completed " + std::to_string(c.lastCompleted));
        fakeInventory.unlocked = c.unlocked;
        display->Refresh(levels, c.lastCompleted);
        EXPECT_TRUE(holder->activeSelf());
        EXPECT_EQ(text->text, c.label);
        EXPECT_NEAR(bar->GetCurrentFill(), c.fill, 1e-6f);
        EXPECT_EQ(icon->sprite.Get(), levels[c.rewardLevel]->LevelReward()->GetIcon().Get());
        EXPECT_EQ(Earned(), c.earned);
    }
}

TEST_F(UnlockProgressionTest, NoRewardAheadHidesTheBar) {
    // This first refresh shows the bar, so finding it hidden later is a real change and not its
    // starting state.
    display->Refresh(levels, 0);
    fakeInventory.unlocked = {"Girl2", "Girl5"};
    text->text = "kept";
    display->Refresh(levels, 3);
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(text->text, "kept") << "nothing else changes";
}

TEST_F(UnlockProgressionTest, AnAnimatedRefreshToTheRewardCountsUpAndEndsEarned) {
    // Level 2 completes the first stretch, so the count runs from level 1's value, 2 / 3, up to 1.
    // The icon must not turn earned until the end is reached.
    display->Refresh(levels, 2, true);
    EXPECT_EQ(text->text, "66%") << "counts from the level before";
    EXPECT_FALSE(Earned());
    for (int i = 0; i < 60; ++i) app.Step();
    EXPECT_EQ(text->text, "100%");
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 1.0f);
    EXPECT_TRUE(Earned());
}

TEST_F(UnlockProgressionTest, AnAnimatedRefreshRightAfterARewardStartsBelowZero) {
    fakeInventory.unlocked = {"Girl2"};
    display->Refresh(levels, 2, true);  // prev 2, next 5: from -1/3 to 0
    // The level before is 1, giving (1 - 2) / 3 = -33.3%. The label is cut towards zero; rounding
    // down would show -34%.
    EXPECT_EQ(text->text, "-33%");
    for (int i = 0; i < 60; ++i) app.Step();
    EXPECT_EQ(text->text, "0%");
    EXPECT_FALSE(Earned()) << "below 100% the icon stays not earned";
}

TEST_F(UnlockProgressionTest, TheBarFillsAtOnceOrOverItsDuration) {
    bar->Fill(0.4f);
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 0.4f);
    bar->AnimateFill(0.9f);
    // The value must lie strictly between the two fills here, which shows that AnimateFill neither
    // jumps to its target nor stands still.
    for (int i = 0; i < 15; ++i) app.Step();
    EXPECT_GT(bar->GetCurrentFill(), 0.4f);
    EXPECT_LT(bar->GetCurrentFill(), 0.9f);
    for (int i = 0; i < 30; ++i) app.Step();
    EXPECT_FLOAT_EQ(bar->GetCurrentFill(), 0.9f);
    // Takes the fill to zero with no steps in between, so the reset is immediate and not animated.
    bar->ResetProgress();
    EXPECT_EQ(bar->GetCurrentFill(), 0.0f);
    bar->Hide();
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
