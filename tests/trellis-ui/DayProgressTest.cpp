// The day progress widgets: icons made as days need them and kept, the completed sprites, the pop of the
// icon just completed, an override of the empty sprite, and the bar's share of the day.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Trellis/UI/DayProgress/IconDayProgressUI.h"
#include "Trellis/UI/DayProgress/ProgressBarDayProgressUI.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"

namespace {

using namespace Marlow::Trellis::UI;

// Met on day 1 only.
struct SecondDay : IDayProgressIconOverrideCondition {
    // The second argument has no name because the answer depends on the day alone.
    bool IsMet(int day, int) const override { return day == 1; }
};

// The fixture holds an icon row and a progress bar under one canvas, each with its own settings
// object. Tests call the widgets' update methods with the completed levels, the day, the levels in
// that day and whether to animate, then read sprites, scales or the bar's fill, stepping frames
// where something is animated.
class DayProgressTest : public ::testing::Test {
protected:
    DayProgressTest() {
        Engine::Log::SetEchoToStderr(false);
        empty = Sprite("empty");
        done = Sprite("done");
        special = Sprite("special");
        iconSettings.emptyLevelSprite = empty;
        iconSettings.completedLevelSprite = done;
        // The template must be registered before the Load further down asks for it by name.
        Engine::Templates::Register("Test/DayIcon", [](Engine::Transform* parent) {
            Engine::Entity* icon = Engine::Entity::CreateUI("Day Icon", parent);
            icon->AddComponent<Engine::UI::Image>();
            return icon;
        });
        // The scope stays open to the end of the constructor, so both widgets have their
        // references before it closes.
        Engine::ConstructionScope scope;
        Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* row = Engine::Entity::CreateUI("Row", canvas->GetTransform());
        auto* layout = row->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        // A child that is already in the row, so that a test can see the widget clear it out.
        Engine::Entity::CreateUI("Placeholder", row->GetTransform());
        icons = canvas->AddComponent<IconDayProgressUI>();
        icons->LayoutGroup = layout;
        icons->IconTemplate = Engine::Resources::Load<Engine::Template>("Test/DayIcon");
        icons->IconSettings = &iconSettings;

        Engine::Entity* barEntity = Engine::Entity::CreateUI("Bar", canvas->GetTransform());
        fill = Engine::Entity::CreateUI("Fill", barEntity->GetTransform())->AddComponent<Engine::UI::Image>();
        bar = barEntity->AddComponent<ProgressBar>();
        bar->OverrideGlobalSettings = true;
        bar->CustomSettings = &barSettings;
        bar->ProgressFill = fill;
        barWidget = barEntity->AddComponent<ProgressBarDayProgressUI>();
        // The widget passes the day's share to the bar, and the bar applies it to the fill image,
        // which is where the tests read it.
        barWidget->ProgressBar = bar;
    }

    Engine::Sprite* Sprite(const char* name) {
        // Each sprite is allocated on its own, so the raw pointers kept in the fields stay valid
        // when the vector grows. The tests tell sprites apart by these pointers.
        sprites.push_back(std::make_unique<Engine::Sprite>(std::string("art/") + name + ".svg", 8, 8));
        return sprites.back().get();
    }

    std::vector<Engine::Sprite*> Shown() const {
        std::vector<Engine::Sprite*> shown;
        // Spare icons stay in the list when a day needs fewer, so only the active ones count as
        // shown.
        for (const auto& icon : icons->CurrentIcons())
            if (icon->GetEntity()->activeSelf()) shown.push_back(icon->sprite.Get());
        return shown;
    }

    float Scale(int icon) const { return icons->CurrentIcons()[icon]->GetTransform()->localScale.x; }

    Engine::Application app;
    std::vector<std::unique_ptr<Engine::Sprite>> sprites;
    Engine::Sprite* empty = nullptr;
    Engine::Sprite* done = nullptr;
    Engine::Sprite* special = nullptr;
    DayProgressIconSettings iconSettings;
    ProgressBarSettings barSettings;
    IconDayProgressUI* icons = nullptr;
    Engine::UI::Image* fill = nullptr;
    ProgressBar* bar = nullptr;
    ProgressBarDayProgressUI* barWidget = nullptr;
};

TEST_F(DayProgressTest, IconsShowTheCompletedLevelsAndPopTheOneJustCompleted) {
    app.Step();
    EXPECT_TRUE(icons->CurrentIcons().empty());
    EXPECT_EQ(icons->LayoutGroup->GetTransform()->childCount(), 0) << "the placeholder is gone";

    // Two of five levels are completed, so the icon that pops is the second one, at index 2 - 1 =
    // 1.
    icons->UpdateState(2, 0, 5, true);
    EXPECT_EQ(Shown(), (std::vector<Engine::Sprite*>{done, done, empty, empty, empty}));
    EXPECT_FLOAT_EQ(Scale(1), 0.5f) << "the pop starts at half size";
    // Twelve frames are 0.2 s, close to the peak at 0.7 * 0.3 = 0.21 s, which is why the check
    // allows a tolerance.
    for (int i = 0; i < 12; ++i) app.Step();  // 0.7 of 0.3 s: the peak
    EXPECT_NEAR(Scale(1), 1.35f, 0.05f);
    // 24 frames make 0.4 s, past the end of the pop, so the scale is back to exactly 1.
    for (int i = 0; i < 12; ++i) app.Step();
    EXPECT_FLOAT_EQ(Scale(1), 1.0f);
    EXPECT_FLOAT_EQ(Scale(0), 1.0f);

    icons->UpdateState(0, 0, 5, true);
    EXPECT_FLOAT_EQ(Scale(0), 1.0f) << "nothing completed yet: nothing pops";
}

TEST_F(DayProgressTest, AShorterDayDeactivatesTheSpareIconsAndAnOverrideChangesTheEmptySprite) {
    // The override is added after the widget was made; the widget holds a pointer to these
    // settings and sees it at the next update.
    iconSettings.iconOverrides.push_back({special, std::make_shared<SecondDay>()});
    // Day 0 does not meet the condition. This call is here to make five icons.
    icons->UpdateState(4, 0, 5, false);
    const Engine::UI::Image* fifth = icons->CurrentIcons()[4].Get();
    // Day 1 has three levels with one completed, so two of the five icons become spare. The
    // override replaces the empty sprite only, and the completed icon keeps its own.
    icons->UpdateState(1, 1, 3, false);
    ASSERT_EQ(icons->CurrentIcons().size(), 5u) << "kept, not destroyed";
    // The same pointer shows that the icon was kept and not made anew.
    EXPECT_EQ(icons->CurrentIcons()[4].Get(), fifth);
    EXPECT_EQ(Shown(), (std::vector<Engine::Sprite*>{done, special, special}));
}

TEST_F(DayProgressTest, TheBarFillsToTheDaysShare) {
    app.Step();
    // One level of four is 0.25, and without animation it is there at once.
    barWidget->UpdateState(1, 0, 4, false);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    barWidget->UpdateUIState(3, 0, 4, true);
    // The animated change to 3 / 4 = 0.75 gets 40 frames, about 0.67 s, to finish.
    for (int i = 0; i < 40; ++i) app.Step();
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.75f);
    // A day with no levels has no share to work out, so the widget refuses it by throwing.
    EXPECT_THROW(barWidget->UpdateState(0, 0, 0, false), Engine::ArgumentError);
}

}  // namespace
