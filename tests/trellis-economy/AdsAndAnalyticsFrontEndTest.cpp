/*
 * Checks what the ads and analytics managers do when a game has not filled them in, and how their
 * routines wait when it has. Ad operations and the analytics readiness query throw
 * NotImplementedError, while unhandled reports only log a warning. Inside a routine the same
 * exception ends the routine and reaches the log instead of the caller. Small subclasses supply a
 * controllable ad end and a late readiness, so the tests can tell what happens within a call from
 * what needs another frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game/Ads/GleamAdsManager.h"
#include "Trellis/Ads/AdsManager.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/InternetReachability.h"

using Engine::LogLevel;
using Marlow::Trellis::Ads::AdsManager;
using Marlow::Trellis::Analytics::AnalyticsManager;

namespace {

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    // Runs `call` and returns the message of the NotImplementedError it must throw.
    static std::string NotImplementedMessage(const std::function<void()>& call) {
        // Only NotImplementedError is caught here; an exception of another type escapes and fails
        // the test.
        try {
            call();
        } catch (const Engine::NotImplementedError& e) {
            return e.what();
        }
        // Differs from every expected message, so a call that does not throw fails the comparison
        // with a readable text.
        return "(no NotImplementedError)";
    }

    // googletest builds a new fixture for each test, so each one starts with its own application
    // and frame count.
    Engine::Application app;
};

TEST_F(FrontEndTest, TheGameAdsManagerFailsEveryAdOperation) {
    GleamAdsManager::AddAdsOnSceneIfMissing<GleamAdsManager>();
    AdsManager* ads = AdsManager::Instance();
    // Instance returns the base type; the cast shows that the object behind it is the game's own
    // manager.
    ASSERT_NE(dynamic_cast<GleamAdsManager*>(ads), nullptr);
    EXPECT_EQ(ads->GetEntity()->GetName(), "[AdsManager]");
    EXPECT_EQ(NotImplementedMessage([&] { ads->IsInterstitialAdReady(); }),
              "Ads method 'IsInterstitialAdReady' not implemented.");
    EXPECT_EQ(NotImplementedMessage([&] { ads->IsRewardAdReady(); }), "Ads method 'IsRewardAdReady' not implemented.");
    EXPECT_EQ(NotImplementedMessage([&] { ads->ShowInterstitialAd("level_end"); }),
              "Ads method 'ShowInterstitialAd' not implemented.");
    EXPECT_EQ(NotImplementedMessage([&] { ads->ShowRewardingAd("shop", [](bool) {}); }),
              "Ads method 'ShowRewardingAd' not implemented.");

    // Started as a routine, the failure ends the routine and is logged by the engine.
    Engine::LogCapture log;
    ads->StartCoroutine(ads->ShowInterstitialAdRoutine("level_end"));
    app.Step();
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Ads method 'ShowInterstitialAd' not implemented."), 1);
}

// An interstitial that ends some frames after it is asked for.
class SlowAdsManager : public AdsManager {
public:
    void ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction) override {
        shownAt = location;
        // Keeps the callback instead of running it, which leaves the ad open until the test ends
        // it.
        pendingEnd = std::move(afterAdAction);
    }
    // Valid only after ShowInterstitialAd has stored a callback; calling an empty std::function
    // throws.
    void EndAd() { pendingEnd(); }
    std::string shownAt;
    std::function<void()> pendingEnd;
};

TEST_F(FrontEndTest, InterstitialRoutineLastsUntilTheAdEnds) {
    auto* ads = Engine::Entity::Create("Ads")->AddComponent<SlowAdsManager>();
    int afterAd = 0;
    bool finished = false;
    // Takes pointers as parameters and captures nothing. A coroutine copies its parameters into
    // its own frame, whereas captures stay in the lambda object and are lost if that goes first.
    auto routine = [](SlowAdsManager* ads, int* afterAd, bool* finished) -> Engine::Routine {
        co_await ads->ShowInterstitialAdRoutine("between_levels", [afterAd] { ++*afterAd; });
        *finished = true;
    };
    ads->StartCoroutine(routine(ads, &afterAd, &finished));
    // No frame has run yet, so the routine asks for the ad within StartCoroutine itself.
    EXPECT_EQ(ads->shownAt, "between_levels");
    app.RunFrames(5);
    EXPECT_FALSE(finished);
    EXPECT_EQ(afterAd, 0);

    ads->EndAd();
    EXPECT_EQ(afterAd, 1);  // at the moment the subclass reports the end
    EXPECT_FALSE(finished);
    app.Step();
    EXPECT_TRUE(finished);  // at the routine's next frame check
    EXPECT_EQ(afterAd, 1);
}

// Overrides nothing, so each call reaches the base class's own behaviour.
class BareAnalytics : public AnalyticsManager {};

TEST_F(FrontEndTest, EveryReportNotOverriddenOnlyWarns) {
    auto* analytics = Engine::Entity::Create("Analytics")->AddComponent<BareAnalytics>();
    struct Case {
        const char* method;
        std::function<void()> report;
    };
    const Case cases[] = {
        {"ReportLevelStarted", [&] { analytics->ReportLevelStarted(0, false, false, ""); }},
        {"ReportLevelCompleted", [&] { analytics->ReportLevelCompleted(0, false, false, ""); }},
        {"ReportPhaseStarted", [&] { analytics->ReportPhaseStarted(0, 1, "Play", false, "", 0); }},
        {"ReportPhaseCompleted", [&] { analytics->ReportPhaseCompleted(0, 1, "Play", false, "", 0); }},
        {"ReportButtonClick", [&] { analytics->ReportButtonClick("settings"); }},
        {"ReportItemUnlockedEvent", [&] { analytics->ReportItemUnlockedEvent("Girl_Ava"); }},
        {"ReportRVButtonImpression", [&] { analytics->ReportRVButtonImpression("shop", true); }},
        {"ReportRVButtonClick", [&] { analytics->ReportRVButtonClick("shop", true); }},
        {"ReportRVButtonWatched", [&] { analytics->ReportRVButtonWatched("shop"); }},
        {"ReportEvent", [&] { analytics->ReportEvent("custom", {{"a", 1}}); }},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the check for exactly one entry is not upset by the
        // warnings of earlier cases.
        Engine::LogCapture log;
        c.report();
        const std::string message = std::string("Analytics method '") + c.method + "' not implemented.";
        EXPECT_EQ(log.Count(LogLevel::Warning, message), 1) << c.method;
        EXPECT_EQ(log.Entries().size(), 1u) << c.method;
    }
    // Readiness has to return an answer, so unlike the reports it throws instead of warning.
    EXPECT_EQ(NotImplementedMessage([&] { analytics->IsAnalyticsReady(); }),
              "Analytics method 'IsAnalyticsReady' not implemented.");
}

TEST_F(FrontEndTest, OnlineUnlessTheDeviceSaysOtherwise) {
    auto* analytics = Engine::Entity::Create("Analytics")->AddComponent<BareAnalytics>();
    EXPECT_TRUE(analytics->IsOnline());
    app.GetService<Engine::InternetReachability>().SetReachable(false);
    EXPECT_FALSE(analytics->IsOnline());
}

// A component with no behaviour, there only to be the owner passed to RunWhenReady.
struct Owner : Engine::Component {};

// Ready from the third frame on.
class LateAnalytics : public AnalyticsManager {
public:
    bool IsAnalyticsReady() override { return Engine::Time::frameCount() >= 3; }
};

// The manager stays ready from frame 3 to the end of the run, so a list holding a single 3 shows
// both that the action waits and that it is not repeated on later ready frames.
TEST_F(FrontEndTest, RunWhenReadyRunsTheActionOnceOnTheReadyFrame) {
    auto* analytics = Engine::Entity::Create("Analytics")->AddComponent<LateAnalytics>();
    auto* owner = Engine::Entity::Create("Owner")->AddComponent<Owner>();
    std::vector<long long> ranAt;
    analytics->RunWhenReady(owner, [&] { ranAt.push_back(Engine::Time::frameCount()); });
    app.RunFrames(6);
    EXPECT_EQ(ranAt, (std::vector<long long>{3}));
}

TEST_F(FrontEndTest, RunWhenReadyOnAManagerWithoutReadinessFailsAtItsFirstStep) {
    auto* analytics = Engine::Entity::Create("Analytics")->AddComponent<BareAnalytics>();
    Engine::LogCapture log;
    int ran = 0;
    analytics->RunWhenReady(analytics, [&] { ++ran; });
    app.RunFrames(3);
    // One error over three frames: the exception ends the routine at its first readiness check, so
    // it does not ask again each frame.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Analytics method 'IsAnalyticsReady' not implemented."), 1);
    EXPECT_EQ(ran, 0);
    // A null owner is refused in the call itself, so this exception reaches the caller and not the
    // log.
    EXPECT_THROW(analytics->RunWhenReady(nullptr, [] {}), Engine::ArgumentError);
}

}  // namespace
