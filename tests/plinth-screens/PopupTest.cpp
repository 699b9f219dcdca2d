// Popups through the engine's input path: stacking orders, background taps, the confirmation popup's
// buttons, and the rising message.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Plinth/UI/Screens/AutoDisposeMessage.h"
#include "Plinth/UI/Screens/ConfirmationPopup.h"
#include "Plinth/UI/Screens/Popup.h"
#include "Plinth/UI/Screens/PopupManager.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"

namespace {

using namespace Marlow::Plinth::UI;
using Engine::UI::Button;
using Engine::UI::Canvas;
using Engine::UI::Image;
using Engine::UI::Text;

// Puts popups under one root canvas on an 800 x 600 screen and sends them taps as real pointer
// input. The events list records shows and hides in the order they happen, across all the popups
// of a test.
class PopupTest : public ::testing::Test {
protected:
    PopupTest() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(800, 600);
        root = Engine::Entity::CreateUI("UI");
        root->AddComponent<Canvas>();
    }

    // A full-screen popup with its own canvas and background; built at once, fields set before Awake.
    Popup* MakePopup(const std::string& name) {
        // The components wake when this scope closes on return, so a popup from here has already
        // hidden itself and raised OnHide before the caller sees it.
        Engine::ConstructionScope scope;
        return BuildPopup(name);
    }
    // Opens no construction scope of its own, so the caller must hold one. That lets a caller add
    // further components and children before anything wakes.
    Popup* BuildPopup(const std::string& name) {
        auto* entity = Engine::Entity::CreateUI(name, root->GetTransform());
        auto* popup = entity->AddComponent<Popup>();
        popup->Canvas.Reset(entity->AddComponent<Canvas>());
        auto* background = Engine::Entity::CreateUI("Background", entity->GetTransform());
        popup->BackgroundImage.Reset(background->AddComponent<Image>());
        // Attached before the popup wakes, which is why the hide at creation is recorded too.
        popup->OnShow.AddListener([this, name] { events.push_back(name + " shown"); });
        popup->OnHide.AddListener([this, name] { events.push_back(name + " hidden"); });
        return popup;
    }

    // A button of 100 x 50 canvas units with its lower-left corner at `lowerLeft`, and a label inside.
    Button* BuildButton(const std::string& name, Engine::Transform* parent, glm::vec2 lowerLeft) {
        auto* entity = Engine::Entity::CreateUI(name, parent);
        Engine::RectTransform* rect = entity->GetRectTransform();
        // With anchors and pivot all at (0, 0), the anchored position is the distance from the
        // parent's lower-left corner to the button's own. A button at (100, 100) covers x 100 to
        // 200 and y 100 to 150, so its middle is (150, 125).
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = lowerLeft;
        rect->sizeDelta = {100, 50};
        entity->AddComponent<Image>();
        Engine::Entity::CreateUI("Label", entity->GetTransform())->AddComponent<Text>();
        return entity->AddComponent<Button>();
    }

    // Press and release are both queued before a single step, so the whole tap is handled within
    // one frame.
    void Tap(glm::vec2 point) {
        Engine::Input::InjectPointerDown(point);
        Engine::Input::InjectPointerUp(point);
        app.Step();
    }

    // Plain pointers in the manager's own order, earliest shown first, so that a test can compare
    // both membership and order.
    std::vector<Popup*> Active() const {
        std::vector<Popup*> shown;
        for (const auto& popup : PopupManager::Instance().ActivePopups()) shown.push_back(popup.Get());
        return shown;
    }

    // As a member it exists before the constructor's body runs, and that body already creates
    // entities.
    Engine::Application app;
    Engine::Entity* root = nullptr;
    std::vector<std::string> events;
};

TEST_F(PopupTest, PopupsStackByTheOrderTheyWereShown) {
    Popup* a = MakePopup("A");
    Popup* b = MakePopup("B");
    Popup* c = MakePopup("C");
    EXPECT_EQ(events, (std::vector<std::string>{"A hidden", "B hidden", "C hidden"})) << "created hidden";
    EXPECT_FALSE(a->Canvas->IsEnabled());
    // The alpha is 110 / 255, so the background is a see-through black.
    EXPECT_EQ(a->BackgroundImage->color, Engine::Color(0, 0, 0, 0.4313726f));
    app.Step();
    // Drops the three hides from creation, leaving only what the calls below cause.
    events.clear();

    a->Show();
    b->Show();
    EXPECT_EQ(a->Canvas->sortingOrder, 100);
    EXPECT_EQ(b->Canvas->sortingOrder, 101);
    EXPECT_TRUE(b->Canvas->overrideSorting);
    a->Hide();
    // The order is 100 plus the number of popups already listed. With A gone only B is listed, so
    // C gets 100 + 1 = 101.
    c->Show();
    EXPECT_EQ(c->Canvas->sortingOrder, 101);
    EXPECT_EQ(Active(), (std::vector<Popup*>{b, c}));

    a->Hide();  // already hidden
    EXPECT_EQ(events, (std::vector<std::string>{"A shown", "B shown", "A hidden", "C shown"}));
    EXPECT_EQ(Active(), (std::vector<Popup*>{b, c}));

    // Destroyed while still shown, with no Hide. Only C remains listed, so D gets 101; counting B
    // as well would give 102.
    Engine::Object::DestroyImmediate(b->GetEntity());
    Popup* d = MakePopup("D");
    d->Show();
    EXPECT_EQ(d->Canvas->sortingOrder, 101) << "a destroyed popup no longer counts";
}

TEST_F(PopupTest, BackgroundTapClosesOnlyWhileAutoDisposeIsOn) {
    Popup* popup = MakePopup("P");
    app.Step();  // the layout stretches the popup over the screen
    EXPECT_EQ(popup->DrivenRectTransforms().size(), 3u);
    popup->Show();
    Tap({400, 300});
    EXPECT_FALSE(popup->IsShown()) << "the settings' default closes on a background tap";
    EXPECT_TRUE(Active().empty());

    // Set while hidden, and still in force after the next Show: showing a popup directly does not
    // bring back the default from the settings.
    popup->SetAutoDispose(false);
    popup->Show();
    Tap({400, 300});
    EXPECT_TRUE(popup->IsShown());
}

// Adds a confirmation popup with a message and two buttons to the base fixture. The tests hand no
// popup to the builder; its Show finds and fills the one made here.
class ConfirmationPopupTest : public PopupTest {
protected:
    void SetUp() override {
        // Held over the whole build, so that the text and both buttons are assigned before either
        // component wakes.
        Engine::ConstructionScope scope;
        popup = BuildPopup("Confirm");
        confirmation = popup->GetEntity()->AddComponent<ConfirmationPopup>();
        confirmation->MessageText.Reset(
            Engine::Entity::CreateUI("Message", popup->GetTransform())->AddComponent<Text>());
        // Yes covers x 100 to 200 and No x 500 to 600, both at y 100 to 150. Any tap outside these
        // two areas lands on the background.
        confirmation->PositiveButton.Reset(BuildButton("Yes", popup->GetTransform(), {100, 100}));
        confirmation->NegativeButton.Reset(BuildButton("No", popup->GetTransform(), {500, 100}));
    }

    Popup* popup = nullptr;
    ConfirmationPopup* confirmation = nullptr;
    int yes = 0, no = 0;
};

TEST_F(ConfirmationPopupTest, OnlyAPositiveButtonShowsOneButtonWhoseClickActsThenCloses) {
    app.Step();
    ConfirmationPopup::Builder().SetMessage("Restart?").SetPositiveButton("Sure", [this] { ++yes; }).Show();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(confirmation->MessageText->text, "Restart?");
    EXPECT_TRUE(confirmation->PositiveButton->GetEntity()->activeSelf());
    EXPECT_FALSE(confirmation->NegativeButton->GetEntity()->activeSelf());
    EXPECT_EQ(confirmation->PositiveButton->GetEntity()->GetComponentInChildren<Text>()->text, "Sure");

    Tap({550, 125});  // where the hidden negative button would be: the background, not cancelable
    EXPECT_TRUE(popup->IsShown()) << "a non-cancelable popup ignores background taps";
    // The middle of the Yes button. Its action runs and the popup closes without the action having
    // to hide it.
    Tap({150, 125});
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(ConfirmationPopupTest, CancelablePopupClosedByTheBackgroundRunsNeitherAction) {
    app.Step();
    ConfirmationPopup::Builder()
        .SetMessage("Leave?")
        .SetPositiveButton("Yes", [this] { ++yes; })
        .SetNegativeButton("No", [this] { ++no; })
        .SetCancelable(true)
        .Show();
    // Above both buttons, so this is a background tap.
    Tap({400, 400});
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(yes + no, 0);

    // The setters are called in the other order, and the positive button has an empty action. Both
    // buttons are shown, so the point that was background in the previous test now hits No.
    ConfirmationPopup::Builder().SetNegativeButton("No", [this] { ++no; }).SetPositiveButton("Yes", {}).Show();
    Tap({550, 125});
    EXPECT_EQ(no, 1);
    EXPECT_FALSE(popup->IsShown());
}

// A popup shown again while shown is listed once, so one Hide takes it out and the popups shown after it
// stack from the bottom again.
TEST_F(PopupTest, APopupShownTwiceIsListedOnce) {
    Popup* a = MakePopup("A");
    Popup* b = MakePopup("B");
    app.Step();
    events.clear();
    a->Show();
    a->Show();
    EXPECT_EQ(Active(), (std::vector<Popup*>{a}));
    EXPECT_EQ(a->Canvas->sortingOrder, 100);
    b->Show();
    // A's second Show comes while two popups are listed. Its order stays 100 instead of becoming
    // 102, and it does not move behind B.
    a->Show();
    EXPECT_EQ(Active(), (std::vector<Popup*>{a, b})) << "shown again, it keeps its place";
    EXPECT_EQ(a->Canvas->sortingOrder, 100);
    a->Hide();
    b->Hide();
    EXPECT_TRUE(Active().empty());
    // The list is empty, so B starts from 100 again. Had A been listed twice, its one Hide would
    // have left an entry behind and B would get 101.
    b->Show();
    EXPECT_EQ(b->Canvas->sortingOrder, 100);
    // A was shown three times but raises the event once, because showing a popup that is already
    // shown raises nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"A shown", "B shown", "A hidden", "B hidden", "B shown"}));
}

// Every Show of a cancelable popup switches auto-dispose on: a background tap still closes it once, with
// one close haptic (no haptics manager here, so each one is a warning).
TEST_F(ConfirmationPopupTest, ACancelablePopupShownAgainAndAgainClosesOnceATap) {
    app.Step();
    Engine::LogCapture log;
    const std::string haptic = "No HapticsManager to play the popup's close haptic.";
    // The log is not cleared between rounds, so the expected number of warnings equals the round.
    // With two Shows in each round, a close handler added per Show would already give two warnings
    // in the first.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ConfirmationPopup::Builder().SetMessage("Leave?").SetPositiveButton("Yes", [this] { ++yes; }).SetCancelable(true).Show();
        ConfirmationPopup::Builder().SetMessage("Leave now?").SetCancelable(true).Show();  // shown again while shown
        EXPECT_EQ(Active(), (std::vector<Popup*>{popup}));
        Tap({400, 400});
        EXPECT_FALSE(popup->IsShown());
        EXPECT_TRUE(Active().empty());
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning, haptic), round) << "one close haptic per tap";
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "Confirm hidden"), 4) << "created hidden, then closed three times";

    // Not cancelable: the background does nothing, however it was before.
    ConfirmationPopup::Builder().SetMessage("Stay").SetPositiveButton("OK", [this] { ++yes; }).Show();
    // The same point that closed the popup in each round. The warning count stays at the 3 from
    // those rounds, and yes stays 0 because no tap in this test touches a button.
    Tap({400, 400});
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, haptic), 3);
    EXPECT_EQ(yes, 0);
}

TEST_F(PopupTest, MessageRisesAndFadesThenStaysOnTransparent) {
    AutoDisposeMessage* message = nullptr;
    {
        Engine::ConstructionScope scope;
        auto* entity = Engine::Entity::CreateUI("Toast", root->GetTransform());
        // Placed before the message wakes, so y = 50 is the position it remembers and starts each
        // rise from.
        entity->GetRectTransform()->anchoredPosition = {0, 50};
        message = entity->AddComponent<AutoDisposeMessage>();
        message->canvas.Reset(entity->AddComponent<Canvas>());
        message->canvasGroup.Reset(entity->AddComponent<Engine::UI::CanvasGroup>());
        message->messageText.Reset(Engine::Entity::CreateUI("Text", entity->GetTransform())->AddComponent<Text>());
    }
    // Set on waking, and far above the popups, whose orders start at 100, so a message is drawn
    // over them.
    EXPECT_EQ(message->canvas->sortingOrder, 1000);
    app.Step();
    EXPECT_FALSE(message->canvas->IsEnabled());

    message->Show("AD not ready");
    EXPECT_TRUE(message->canvas->IsEnabled());
    EXPECT_EQ(message->messageText->text, "AD not ready");
    // Stops partway through the rise, so the bounds are loose: above the start at 50, below the
    // end at 150, and not yet fully faded.
    app.RunFrames(60);
    const float midway = message->GetEntity()->GetRectTransform()->anchoredPosition.y;
    EXPECT_GT(midway, 50.0f);
    EXPECT_LT(midway, 150.0f);
    EXPECT_GT(message->canvasGroup->alpha, 0.0f);
    // 130 frames in all, enough for the animation to finish at 50 + 100 = 150 with the alpha at
    // zero.
    app.RunFrames(70);
    EXPECT_NEAR(message->GetEntity()->GetRectTransform()->anchoredPosition.y, 150.0f, 1e-3);
    EXPECT_NEAR(message->canvasGroup->alpha, 0.0f, 1e-4);
    // The end of the animation does not disable the canvas. The message is invisible only through
    // its alpha, so the next Show has to restore that as well as the position.
    EXPECT_TRUE(message->canvas->IsEnabled());

    message->Show("Again");  // starts from the remembered position, fully visible
    app.Step();
    // One frame after the second Show it is back near 50. Rising on from where it ended would put
    // it above 150.
    EXPECT_LT(message->GetEntity()->GetRectTransform()->anchoredPosition.y, 60.0f);
    EXPECT_GT(message->canvasGroup->alpha, 0.9f);
}

}  // namespace
