/*
 * Checks how a click on a UI button travels through DidovAnalytics to the analytics manager,
 * carrying the reporter's ParameterName. Each test starts from a fresh application in which a
 * ClickRecorder acts as the manager and one entity holds both the button and the reporter. The
 * tests invoke onClick directly and then read the recorded clicks or the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Plinth/UI/Buttons/Didov.h"
#include "Trellis/Analytics/AnalyticsManager.h"
#include "Trellis/Analytics/DidovAnalytics.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "tests/trellis-economy/EconomyFixture.h"

using Marlow::Trellis::Analytics::AnalyticsManager;
using Marlow::Trellis::Analytics::DidovAnalytics;

namespace {

class ClickRecorder : public AnalyticsManager {
public:
    void ReportButtonClick(const std::string& buttonAction) override { clicks.push_back(buttonAction); }
    std::vector<std::string> clicks;
};

class DidovAnalyticsTest : public EconomyTesting::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Must follow the base SetUp, which picks the content root that WriteAsset writes under.
        WriteAsset("ButtonSettings", R"({"type": "ButtonSettings"})");
        analytics = Engine::Entity::Create("Analytics")->AddComponent<ClickRecorder>();
        Engine::Entity* entity = Engine::Entity::CreateUI("PlayButton");
        button = entity->AddComponent<Engine::UI::Button>();
        reporter = entity->AddComponent<DidovAnalytics>();
    }
    ClickRecorder* analytics = nullptr;
    Engine::UI::Button* button = nullptr;
    DidovAnalytics* reporter = nullptr;
};

TEST_F(DidovAnalyticsTest, ReportsEachClickByItsParameterName) {
    EXPECT_NE(reporter->GetComponent<Marlow::Plinth::UI::Didov>(), nullptr);  // added when missing
    reporter->ParameterName = "play";
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(analytics->clicks, (std::vector<std::string>{"play", "play"}));
}

TEST_F(DidovAnalyticsTest, AClickWithoutANameIsAnErrorAndReportsNothing) {
    Engine::LogCapture log;
    button->onClick.Invoke();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Parameter name  is null or empty."), 1);
    EXPECT_TRUE(analytics->clicks.empty());
}

TEST_F(DidovAnalyticsTest, ClicksAfterTheReporterIsGoneReachNoOne) {
    reporter->ParameterName = "play";
    Engine::Object::Destroy(reporter);
    // The frame between Destroy and the click lets the removal take effect, so this covers clicks
    // in later frames, not one in the same frame.
    app->Step();
    button->onClick.Invoke();
    EXPECT_TRUE(analytics->clicks.empty());
}

TEST_F(DidovAnalyticsTest, OnePerEntity) {
    Engine::LogCapture log;
    // The second reporter is expected to be gone after one frame. The single click recorded at the
    // end shows that it left no listener on the button, which would have reported "play" twice.
    reporter->GetEntity()->AddComponent<DidovAnalytics>();
    app->Step();
    EXPECT_EQ(reporter->GetEntity()->GetComponents<DidovAnalytics>().size(), 1u);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "already has a DidovAnalytics"), 1);
    reporter->ParameterName = "play";
    button->onClick.Invoke();
    EXPECT_EQ(analytics->clicks.size(), 1u);
}

}  // namespace
