// Tab strips through the engine's input path: which panel a click shows, the backgrounds, a strip with
// more buttons than panels, and a group enabled again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Plinth/UI/Tabs/TabButton.h"
#include "Plinth/UI/Tabs/TabGroup.h"
#include "Plinth/UI/Tabs/TabPanel.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

using namespace Marlow::Plinth::UI;

// Builds a tab strip on an 800 x 600 screen and drives it by injected pointer input. The tests
// then read the outcome from three sides: which panels are active, which sprite each button shows
// and which panel events were raised.
class TabGroupTest : public ::testing::Test {
protected:
    TabGroupTest() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(800, 600);
        selected = MakeSprite("selected");
        deselected = MakeSprite("deselected");
    }

    // A canvas holding a strip of `buttons` tab buttons (100 x 50 each, side by side along the bottom)
    // and `panels` panels, started by one frame.
    void Build(int buttons, int panels) {
        {
            // The inner block ends this scope before the frame below is run, so the group first
            // runs with its buttons and panels in place.
            Engine::ConstructionScope scope;
            Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
            canvas->AddComponent<Engine::UI::Canvas>();
            Engine::Entity* strip = Engine::Entity::CreateUI("Tabs", canvas->GetTransform());
            Engine::RectTransform* stripRect = strip->GetRectTransform();
            // Anchors at opposite corners with no extra size stretch the strip over the whole
            // canvas, so positions inside it count from the bottom left of the screen.
            stripRect->anchorMin = {0, 0};
            stripRect->anchorMax = {1, 1};
            stripRect->sizeDelta = {0, 0};
            group = strip->AddComponent<TabGroup>();
            group->SelectedTabBackground.Reset(selected);
            group->DeselectedTabBackground.Reset(deselected);
            for (int i = 0; i < buttons; ++i) {
                Engine::Entity* e = Engine::Entity::CreateUI("Tab " + std::to_string(i), strip->GetTransform());
                Engine::RectTransform* rect = e->GetRectTransform();
                // With anchors and pivot in one corner, anchoredPosition is the button's lower
                // left corner. Button 2 covers x from 240 to 340 and y from 0 to 50, with a gap of
                // 20 between neighbours.
                rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
                rect->anchoredPosition = {i * 120.0f, 0.0f};
                rect->sizeDelta = {100, 50};
                images.push_back(e->AddComponent<Engine::UI::Image>());
                e->AddComponent<Engine::UI::Button>();
                e->AddComponent<TabButton>();
            }
            for (int i = 0; i < panels; ++i) {
                Engine::Entity* e = Engine::Entity::CreateUI("Panel " + std::to_string(i), strip->GetTransform());
                auto* panel = e->AddComponent<TabPanel>();
                // The index is captured by value because the listener runs long after the loop
                // variable is gone.
                panel->OnShow.AddListener([this, i] { events.push_back("show " + std::to_string(i)); });
                panel->OnHide.AddListener([this, i] { events.push_back("hide " + std::to_string(i)); });
                // The parameter of the same name hides the member, so the member needs the
                // explicit this.
                this->panels.push_back(panel);
            }
        }
        app.Step();
    }

    // The fixture keeps ownership and hands out a plain pointer. It stays valid as the vector
    // grows, since only the unique_ptr moves and not the sprite. The name is what Backgrounds
    // later reports.
    Engine::Sprite* MakeSprite(const std::string& name) {
        owned.push_back(std::make_unique<Engine::Sprite>("art/" + name + ".svg", 8, 8));
        owned.back()->SetName(name);
        return owned.back().get();
    }

    // Presses and releases at the middle of a button, then runs a frame so the input is handled
    // before the caller checks anything. For button 2 the point is (290, 25). The numbers must
    // follow the spacing and size used in Build.
    void Click(int button) {
        const glm::vec2 point{button * 120.0f + 50.0f, 25.0f};
        Engine::Input::InjectPointerDown(point);
        Engine::Input::InjectPointerUp(point);
        app.Step();
    }

    // Reads each panel entity's own active flag, in the order the panels were made.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (TabPanel* p : panels) shown.push_back(p->GetEntity()->activeSelf());
        return shown;
    }
    std::vector<std::string> Backgrounds() const {
        std::vector<std::string> names;
        // A button without a sprite is reported as "none", which keeps a null pointer from being
        // dereferenced and makes the mismatch readable.
        for (Engine::UI::Image* image : images) names.push_back(image->sprite ? image->sprite->GetName() : "none");
        return names;
    }

    Engine::Application app;
    std::vector<std::unique_ptr<Engine::Sprite>> owned;
    Engine::Sprite* selected = nullptr;
    Engine::Sprite* deselected = nullptr;
    TabGroup* group = nullptr;
    std::vector<Engine::UI::Image*> images;
    std::vector<TabPanel*> panels;
    std::vector<std::string> events;
};

TEST_F(TabGroupTest, TheFirstTabIsPreselectedAndAClickShowsItsOwnPanelOnly) {
    Build(3, 3);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"selected", "deselected", "deselected"}));

    // Drops whatever the preselection raised, so the list below holds the events of the click
    // alone.
    events.clear();
    Click(2);
    EXPECT_EQ(group->SelectedTab(), group->TabButtons()[2].Get());
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"deselected", "deselected", "selected"}));
    // Panel 1 was hidden already and still raises its hide event: the group hides all the other
    // panels without asking whether they were shown.
    EXPECT_EQ(events, (std::vector<std::string>{"show 2", "hide 0", "hide 1"})) << "the new panel shows first";
}

TEST_F(TabGroupTest, MoreButtonsThanPanelsIsReportedAndTheExtraButtonOnlyChangesBackgrounds) {
    // Must exist before Build, because the mismatch is reported while the strip starts up.
    Engine::LogCapture log;
    Build(3, 2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "The number of tab buttons and panels does not match. TabButtons(3) - TabPanel(2)"),
              1);
    // Index 2 has a button but no panel. The selection still moves, so the first panel, shown at
    // the start, is hidden and nothing takes its place.
    Click(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false})) << "a button without a panel hides both";
    EXPECT_EQ(Backgrounds(), (std::vector<std::string>{"deselected", "deselected", "selected"}));
}

TEST_F(TabGroupTest, EnablingTheGroupAgainSelectsTheFirstTab) {
    Build(3, 3);
    // Moves away from the first tab, since otherwise a group that kept its old selection would
    // pass as well.
    Click(1);
    ASSERT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    group->SetEnabled(false);
    // A frame runs while the group is off, so the disabling and the enabling are not folded into
    // one step.
    app.Step();
    group->SetEnabled(true);
    app.Step();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(group->SelectedTab(), group->TabButtons()[0].Get());
}

}  // namespace
