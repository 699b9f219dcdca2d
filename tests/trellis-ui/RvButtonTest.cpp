// Rewarded-video buttons through taps on the engine's input path: the request and its outcome, taps
// while a video runs, disabling mid-video, the looks of the two concrete buttons, and the game's ads
// manager that has no rewarded videos at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Ads/GleamAdsManager.h"
#include "Plinth/UI/Buttons/ButtonSettings.h"
#include "Plinth/UI/Buttons/Didov.h"
#include "Trellis/Ads/ColorTintRvButton.h"
#include "Trellis/Ads/GrayscaleRvButton.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/TestAdsManager.h"

namespace {

using Marlow::Plinth::UI::Didov;
using Marlow::Trellis::Ads::BaseRvButton;
using Marlow::Trellis::Ads::ColorTintRvButton;
using Marlow::Trellis::Ads::GrayscaleRvButton;

// Keeps each rewarded-video report as a line of text, in the order it came. Tests compare the
// whole list, so an extra, missing or misplaced report fails them, and that includes an impression
// nobody expected.
class RecordingAnalytics : public Marlow::Trellis::Analytics::AnalyticsManager {
public:
    std::vector<std::string> reports;
    void ReportRVButtonImpression(const std::string& at, bool ready) override {
        reports.push_back("impression " + at + (ready ? " ready" : " not ready"));
    }
    void ReportRVButtonClick(const std::string& at, bool ready) override {
        reports.push_back("click " + at + (ready ? " ready" : " not ready"));
    }
    void ReportRVButtonWatched(const std::string& at) override { reports.push_back("watched " + at); }
};

// The button is placed here and the taps land here; both must use the same point.
constexpr glm::vec2 Centre{200.0f, 150.0f};
// A colour set by the test, so that a button giving back its look can be told from one that falls
// back to a default.
const Engine::Color Pink{1.0f, 0.4f, 0.7f, 1.0f};

// A test first creates an ads manager, then calls Make for a button and drives it with Tap. The
// test ads manager leaves a video open until Finish is called, which lets a test tap, disable or
// destroy the button in the middle of it. Results are read from the outcomes, the analytics
// reports and the button's look.
class RvButtonTest : public ::testing::Test {
protected:
    RvButtonTest() {
        Engine::Log::SetEchoToStderr(false);
        Engine::Screen::SetSize(800, 600);
        analytics = Engine::Entity::Create("Analytics")->AddComponent<RecordingAnalytics>();
    }

    // Builds a canvas with one button of the given type and steps one frame before returning it.
    // The image field then refers to the newest button, so a second call replaces it.
    template <typename TButton>
    TButton* Make() {
        TButton* button = nullptr;
        {
            // The inner block closes the scope before the step, so the button is complete, with
            // its references and listener, when the frame runs.
            Engine::ConstructionScope scope;
            Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
            canvas->AddComponent<Engine::UI::Canvas>();
            Engine::Entity* entity = Engine::Entity::CreateUI("Watch", canvas->GetTransform());
            Engine::RectTransform* rect = entity->GetRectTransform();
            // With both anchors in the corner (0, 0), the anchored position is measured from
            // there, so the numbers in Centre serve for the layout and for the pointer.
            rect->anchorMin = rect->anchorMax = {0, 0};
            rect->anchoredPosition = Centre;
            rect->sizeDelta = {100, 100};
            image = entity->AddComponent<Engine::UI::Image>();
            image->color = Pink;
            entity->AddComponent<Engine::UI::Button>();
            Didov* didov = entity->AddComponent<Didov>();
            didov->OverrideGlobalSettings = true;
            didov->CustomSettings = &buttonSettings;
            button = entity->AddComponent<TButton>();
            button->Didov = didov;
            button->RvLocation = "Shop Hats";
            // Only the tinting button is given an image. For another type the branch is dropped at
            // compile time, so that type does not need such a member.
            if constexpr (std::is_same_v<TButton, ColorTintRvButton>) button->Image = image;
            button->OnRvShown.AddListener([this](bool watched) { outcomes.push_back(watched); });
        }
        app.Step();
        return button;
    }

    void Tap() {
        // Press and release are both queued before the step, so one frame handles the whole tap.
        Engine::Input::InjectPointerDown(Centre);
        Engine::Input::InjectPointerUp(Centre);
        app.Step();
    }

    // The look is read from the effect itself: a null pointer means the button is not grey.
    static bool Grey(BaseRvButton* button) { return button->Didov->GrayscaleEffect() != nullptr; }

    Engine::Application app;
    Marlow::Plinth::UI::ButtonSettings buttonSettings;
    RecordingAnalytics* analytics = nullptr;
    Engine::UI::Image* image = nullptr;
    std::vector<bool> outcomes;
};

TEST_F(RvButtonTest, AWatchedVideoIsReportedAndRaisedOnceAndTapsDuringItAreIgnored) {
    // The ads manager comes before the button in these tests, so the button finds it when it sets
    // its first look.
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    auto* button = Make<GrayscaleRvButton>();
    int willShow = 0;
    button->WillShowAd.AddListener([&] { ++willShow; });
    EXPECT_FALSE(Grey(button));

    Tap();
    EXPECT_EQ(ads->shownAt, std::vector<std::string>{"Shop Hats"});
    EXPECT_EQ(willShow, 1);
    EXPECT_TRUE(button->ShowingAd());
    Tap();  // the video is still open
    // The second tap started no request, and the list below shows that it was not reported as a
    // click either.
    EXPECT_EQ(ads->shownAt.size(), 1u);
    EXPECT_EQ(analytics->reports, std::vector<std::string>{"click Shop Hats ready"});

    // The outcome is handled within this call; no frame is needed before the checks.
    ads->Finish(true);
    EXPECT_FALSE(button->ShowingAd());
    EXPECT_EQ(outcomes, std::vector<bool>{true});
    EXPECT_EQ(analytics->reports, (std::vector<std::string>{"click Shop Hats ready", "watched Shop Hats"}));
}

TEST_F(RvButtonTest, AVideoEndedEarlyGrantsNothingAndTheButtonCanBeTappedAgain) {
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    Make<GrayscaleRvButton>();
    Tap();
    ads->Finish(false);
    // An early end still raises the event, with false. What is missing is the watched report, so
    // the list holds the click alone.
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(analytics->reports, std::vector<std::string>{"click Shop Hats ready"});
    Tap();
    EXPECT_EQ(ads->shownAt.size(), 2u);
}

TEST_F(RvButtonTest, ATapWithoutAVideoReportsNotReadyAndLeavesTheButtonIdle) {
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    // Set before Make, so the button is grey from the start.
    ads->rewardReady = false;
    auto* button = Make<GrayscaleRvButton>();
    EXPECT_TRUE(Grey(button));
    // The tap is still reported as a click, marked not ready, but it requests no video and raises
    // no outcome.
    Tap();
    EXPECT_FALSE(button->ShowingAd());
    EXPECT_TRUE(ads->shownAt.empty());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(analytics->reports, std::vector<std::string>{"click Shop Hats not ready"});

    ads->SetReady(true);  // a video has loaded
    // The button follows the change at once, without a tap or a step.
    EXPECT_FALSE(Grey(button));
}

TEST_F(RvButtonTest, DisablingDuringAVideoFreesTheButtonAndTheLateOutcomeStillArrives) {
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    auto* button = Make<GrayscaleRvButton>();
    Tap();
    // Disabling clears the showing state without waiting for the video, which is still open in the
    // ads manager.
    button->SetEnabled(false);
    EXPECT_FALSE(button->ShowingAd());
    ads->Finish(true);
    // The request outlives the disabling: its outcome is raised although the button is still off.
    EXPECT_EQ(outcomes, std::vector<bool>{true});

    button->SetEnabled(true);
    Tap();
    EXPECT_EQ(ads->shownAt.size(), 2u) << "a tap after enabling again starts a new request";
}

TEST_F(RvButtonTest, AnOutcomeAfterTheButtonIsGoneIsDropped) {
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    auto* button = Make<GrayscaleRvButton>();
    Tap();
    // The button has to be gone before the outcome comes. Destroying it immediately does that
    // without a step in between.
    Engine::Object::DestroyImmediate(button->GetEntity());
    ads->Finish(true);
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(RvButtonTest, DisabledButtonsGiveBackTheirLook) {
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<TestAdsManager>();
    ads->rewardReady = false;
    auto* tint = Make<ColorTintRvButton>();
    // No video is ready, so the tint has already replaced the pink given in Make.
    EXPECT_EQ(image->color, tint->NoRvColor);
    tint->SetEnabled(false);
    EXPECT_EQ(image->color, Pink);

    auto* grey = Make<GrayscaleRvButton>();
    std::vector<bool> greys;
    // The listener is added after Make, so the change to grey made during creation is not in the
    // list.
    grey->OnEnableGrayscale.AddListener([&](bool on) { greys.push_back(on); });
    ads->SetReady(false);
    EXPECT_TRUE(Grey(grey));
    grey->SetEnabled(false);
    EXPECT_FALSE(Grey(grey));
    ads->SetReady(true);  // a disabled button does not listen
    // The one entry comes from the SetReady(false) call. Turning the grey off by disabling raises
    // no event, and the later SetReady(true) does not reach the button.
    EXPECT_EQ(greys, std::vector<bool>{true});
}

TEST_F(RvButtonTest, WithTheGameAdsManagerTheButtonShowsNotReadyAndRecovers) {
    GleamAdsManager::AddAdsOnSceneIfMissing<GleamAdsManager>();
    // The capture is opened before Make because the warning is logged while the button is being
    // set up.
    Engine::LogCapture log;
    auto* button = Make<GrayscaleRvButton>();
    EXPECT_TRUE(Grey(button));
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "'Shop Hats' shows itself not ready"), 1);
    Tap();
    EXPECT_FALSE(button->ShowingAd());
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(analytics->reports, std::vector<std::string>{"click Shop Hats not ready"});
    // The count covers everything since the capture began, so the tap has added no second warning.
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "shows itself not ready"), 1) << "warned once";

    // A back-end that reports a loaded video brings the button back.
    Marlow::Trellis::Ads::AdsManager::Instance()->OnRewardedVideoLoaded.Invoke(true);
    // The event alone is enough to clear the grey; no step or new tap comes between.
    EXPECT_FALSE(Grey(button));
}

}  // namespace
