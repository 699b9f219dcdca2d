/*
 * Sends pointer events through the engine and checks which of them become button clicks, and which
 * selection state and tint the button takes on. Tests build canvases and buttons with the
 * fixture's helpers, inject events, and then step the application, which delivers them. Clicks
 * come back through onClick listeners that add to a counter local to the test. Events injected
 * before the same step are handled in one frame, in the order they were injected.
 */
#include <functional>

#include "InputFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"

namespace InputTesting {
namespace {

class ButtonClicks : public InputFixture {};

TEST_F(ButtonClicks, ClickLandsInsideTheScaledScreenRect) {
    Canvas* canvas = MakeCanvas("Canvas");
    // Width and height give the same factor here, 800 / 400 = 600 / 300 = 2, so the result does
    // not depend on how the scaler weighs one against the other.
    auto* scaler = canvas->GetEntity()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 300};  // 800 x 600 screen: two pixels a unit
    int clicks = 0;
    MakeButton(canvas, {100, 50}, {40, 20}, &clicks);  // screen x 200..280, y 100..140

    // Without scaling the button would cover x 100..140 and y 50..70, which is where the point
    // (120, 60) lies.
    struct Case {
        glm::vec2 point;
        int clicks;
    } cases[] = {
        {{240, 120}, 1}, {{201, 101}, 1}, {{279, 139}, 1},  // inside, corners included
        {{120, 60}, 0},                                      // where the unscaled rect would be
        {{199, 120}, 0}, {{240, 141}, 0},                    // just outside
    };
    for (const auto& c : cases) {
        // The listener adds to this one variable for every case, so it starts again from zero
        // before each tap.
        clicks = 0;
        Tap(c.point);
        EXPECT_EQ(clicks, c.clicks) << c.point.x << "," << c.point.y;
    }
}

TEST_F(ButtonClicks, CoveringAndBlockingRules) {
    // Every case starts from a button on a canvas of order 0 under a full-screen image on a canvas
    // of order 5, which takes the tap. The setup then changes what the case is about. Cases about
    // the button or its groups switch the cover off first; otherwise the cover would stop the
    // click and hide the rule under test.
    struct Case {
        const char* what;
        std::function<void(Button& button, Canvas& cover, Image& coverImage)> setup;
        int clicks;
    } cases[] = {
        {"nothing over it", [](Button&, Canvas& cover, Image&) { cover.SetEnabled(false); }, 1},
        {"covered by a higher canvas", [](Button&, Canvas&, Image&) {}, 0},
        {"cover is not a raycast target", [](Button&, Canvas&, Image& img) { img.raycastTarget = false; }, 1},
        {"cover lets rays through", [](Button&, Canvas& cover, Image&) {
             cover.GetEntity()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         }, 1},
        {"cover canvas below the button's", [](Button&, Canvas& cover, Image&) { cover.sortingOrder = -1; }, 1},
        {"cover entity inactive", [](Button&, Canvas&, Image& img) { img.GetEntity()->SetActive(false); }, 1},
        {"button not interactable", [](Button& b, Canvas& cover, Image&) {
             cover.SetEnabled(false);
             b.interactable = false;
         }, 0},
        {"canvas group not interactable", [](Button& b, Canvas& cover, Image&) {
             cover.SetEnabled(false);
             // The button's parent is the panel, so this group acts on the button from above.
             b.GetEntity()->Parent()->AddComponent<CanvasGroup>()->interactable = false;
         }, 0},
        {"group that ignores a blocking parent", [](Button& b, Canvas& cover, Image&) {
             cover.SetEnabled(false);
             b.GetEntity()->Parent()->AddComponent<CanvasGroup>()->interactable = false;
             // The panel's group still forbids interaction, but the button's own group cuts it
             // off, and that one is left interactable.
             b.GetEntity()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         }, 1},
    };
    for (const auto& c : cases) {
        Canvas* canvas = MakeCanvas("Canvas", 0);
        // The panel stands between canvas and button to give the group cases a parent to put a
        // CanvasGroup on.
        Entity* panel = MakeRect("Panel", canvas->GetTransform(), {0, 0}, {800, 600});
        int clicks = 0;
        Entity* be = MakeRect("Button", panel->GetTransform(), {100, 100}, {100, 50});
        be->AddComponent<Image>();
        auto* button = be->AddComponent<Button>();
        button->onClick.AddListener([&clicks] { ++clicks; });
        Canvas* cover = MakeCanvas("Cover", 5);
        auto* coverImage = MakeRect("Shade", cover->GetTransform(), {0, 0}, {800, 600})->AddComponent<Image>();
        c.setup(*button, *cover, *coverImage);

        // The centre of the button, which covers x 100..200 and y 100..150.
        Tap({150, 125});
        EXPECT_EQ(clicks, c.clicks) << c.what;
        // Both trees go at once, so the next tap cannot find this case's button or cover. The
        // listener also refers to the clicks of this pass of the loop, which is about to end.
        Object::DestroyImmediate(canvas->GetEntity());
        Object::DestroyImmediate(cover->GetEntity());
    }
}

TEST_F(ButtonClicks, PressAndReleaseMustFindTheSameButton) {
    Canvas* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton(canvas, {0, 0}, {100, 100}, &a);
    MakeButton(canvas, {200, 0}, {100, 100}, &b);

    // Press, move and release all fall into one frame, and the release must still be matched
    // against the button under it and not the one pressed.
    Input::InjectPointerDown({50, 50});
    Input::InjectPointerMove({250, 50});
    Input::InjectPointerUp({250, 50});
    app.Step();
    EXPECT_EQ(a + b, 0) << "down on one, up on the other";

    // This time a step follows the press and the first move, so the button sees the pointer leave
    // in a frame of its own. Both counters are still zero here, so a == 1 means exactly one click.
    Input::InjectPointerDown({50, 50});
    app.Step();
    Input::InjectPointerMove({400, 400});
    app.Step();
    Input::InjectPointerMove({60, 60});
    Input::InjectPointerUp({60, 60});
    app.Step();
    EXPECT_EQ(a, 1) << "leaving and coming back before the release still clicks";
}

TEST_F(ButtonClicks, PointerOverUiIsKnownInTheSameFrame) {
    // Update runs in the same step that delivers the press, so sawDownOverUI can be right only if
    // the event system has handled the pointer before components update.
    class Probe : public Component {
    public:
        bool sawDownOverUI = false, sawDown = false;
        void Update() override {
            if (Input::GetMouseButtonDown(0)) {
                sawDown = true;
                sawDownOverUI = EventSystem::Current().IsPointerOverGameObject();
            }
        }
    };
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton(canvas, {0, 0}, {100, 100}, &clicks);
    auto* probe = Entity::Create("probe")->AddComponent<Probe>();
    app.Step();

    Input::InjectPointerDown({50, 50});
    app.Step();
    EXPECT_TRUE(probe->sawDown);
    EXPECT_TRUE(probe->sawDownOverUI);
    // sawDown stays true from the first press, but sawDownOverUI is written only when a press is
    // seen. Its change from true to false therefore shows that Update saw the second press,
    // although the release came in the same frame.
    Input::InjectPointerUp({50, 50});
    Input::InjectPointerDown({500, 500});
    app.Step();
    EXPECT_FALSE(probe->sawDownOverUI);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverGameObject());
}

TEST_F(ButtonClicks, ColorTintFollowsTheState) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton(canvas, {0, 0}, {100, 100}, &clicks);
    auto* image = button->GetComponent<Image>();
    // The tint is compared after ten frames to give it time to settle on the colour of the state.
    app.RunFrames(10);
    EXPECT_EQ(image->tintColor(), button->colors.normalColor);
    Input::InjectPointerDown({50, 50});
    app.RunFrames(10);
    EXPECT_EQ(button->currentSelectionState(), Button::SelectionState::Pressed);
    EXPECT_NEAR(image->tintColor().r, button->colors.pressedColor.r, 1e-4f);
    Input::InjectPointerUp({50, 50});
    // The release and the flag reach the button in the same frame, and being disabled must win
    // over returning to normal.
    button->interactable = false;
    app.RunFrames(10);
    EXPECT_EQ(button->currentSelectionState(), Button::SelectionState::Disabled);
    EXPECT_NEAR(image->tintColor().a, button->colors.disabledColor.a, 1e-4f);
}

TEST_F(ButtonClicks, StateFollowsTheCanvasGroupsAboveWithinOneFrame) {
    Canvas* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton(canvas, {0, 0}, {100, 100}, &clicks);
    app.Step();
    ASSERT_EQ(button->currentSelectionState(), Button::SelectionState::Normal);
    auto* group = canvas->GetEntity()->AddComponent<CanvasGroup>();
    // The steps build on each other and must keep their order. The third turns interaction off
    // again and disables the group, which shows that a disabled group has no say; the fourth
    // relies on that, so that only the button's own flag can disable it.
    const struct {
        const char* what;
        std::function<void()> change;
        Button::SelectionState state;
    } steps[] = {
        {"the group turns off interaction", [&] { group->interactable = false; }, Button::SelectionState::Disabled},
        {"the group turns it on again", [&] { group->interactable = true; }, Button::SelectionState::Normal},
        {"the group is disabled while off", [&] { group->interactable = false; group->SetEnabled(false); },
         Button::SelectionState::Normal},
        {"the button's own flag", [&] { button->interactable = false; }, Button::SelectionState::Disabled},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        app.Step();
        EXPECT_EQ(button->currentSelectionState(), step.state);
        // The shown state and the answer to IsInteractable must agree after every step.
        EXPECT_EQ(button->IsInteractable(), step.state != Button::SelectionState::Disabled);
    }
}

}  // namespace
}  // namespace InputTesting
