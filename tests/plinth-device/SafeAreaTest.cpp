/*
 * Tests that a SafeArea sets its panel's anchors to the safe rectangle as a fraction of the
 * screen, taken from the real screen or from a simulated device. It does so when it is added, and
 * again in a later frame if the rectangle or the screen size has changed. The simulated device is
 * static state shared by all panels, so it is reset after each test. The later tests cover
 * SafeAreaInput, which accepts pointer presses inside such a panel, and the multitouch switch,
 * which the game's settings limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "DeviceFixture.h"
#include "tests/support/TempContent.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "Plinth/Multitouch/MultitouchManager.h"
#include "Plinth/SafeArea/SafeArea.h"
#include "Plinth/SafeArea/SafeAreaInput.h"
#include "Plinth/SafeArea/SafeAreaTest.h"

using Marlow::Plinth::Multitouch::MultitouchManager;
using Marlow::Plinth::SafeArea::SafeArea;
using Marlow::Plinth::SafeArea::SafeAreaInput;
using SimDevice = SafeArea::SimDevice;

namespace {

class SafeAreaFixture : public DeviceFixture {
protected:
    void TearDown() override {
        // Being static, a device left set here would carry over into the next test and hide the
        // real safe area.
        SafeArea::Sim = SimDevice::None;
        DeviceFixture::TearDown();
    }
    // A stretched panel under a root canvas, with a SafeArea.
    SafeArea* MakePanel() {
        Engine::Entity* canvas = Engine::Entity::CreateUI("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* panel = Engine::Entity::CreateUI("Panel", canvas->GetTransform());
        // Anchors from 0 to 1 with no extra size make the panel fill its parent, so from here on
        // the anchors alone decide its rectangle.
        panel->GetRectTransform()->anchorMin = {0, 0};
        panel->GetRectTransform()->anchorMax = {1, 1};
        panel->GetRectTransform()->sizeDelta = {0, 0};
        // The safe area is applied during this call, so a test has to set the screen size, safe
        // area and device before MakePanel to see them without a step.
        return panel->AddComponent<SafeArea>();
    }
    // The fraction holds a corner and a size, while anchors are two corners. With x 30/540 and
    // width 480/540, for example, anchorMax.x must be 510/540.
    static void ExpectAnchors(const Engine::RectTransform& panel, const Engine::Rect& fraction) {
        EXPECT_NEAR(panel.anchorMin.x, fraction.x, 1e-6f);
        EXPECT_NEAR(panel.anchorMin.y, fraction.y, 1e-6f);
        EXPECT_NEAR(panel.anchorMax.x, fraction.x + fraction.width, 1e-6f);
        EXPECT_NEAR(panel.anchorMax.y, fraction.y + fraction.height, 1e-6f);
    }
};

TEST_F(SafeAreaFixture, SimulatedDevicesUseTheirPortraitAndLandscapeTables) {
    struct Case {
        SimDevice device;
        Engine::Rect portrait, landscape;
    };
    const Case cases[] = {
        {SimDevice::iPhoneX, {0, 0.04187192f, 1, 0.9039409f}, {0.05418719f, 0.056f, 0.8916256f, 0.944f}},
        {SimDevice::iPhoneXsMax, {0, 102.0f / 2688, 1, 2454.0f / 2688}, {132.0f / 2688, 63.0f / 1242, 2424.0f / 2688, 1179.0f / 1242}},
        {SimDevice::Pixel3XL_LSL, {0, 0, 1, 2789.0f / 2960}, {171.0f / 2960, 0, 2789.0f / 2960, 1}},
        {SimDevice::Pixel3XL_LSR, {0, 0, 1, 2789.0f / 2960}, {0, 0, 2789.0f / 2960, 1}},
    };
    Boot();
    Engine::Screen::SetSafeArea({0, 0, 10, 10});  // ignored while a device is simulated
    for (const Case& c : cases) {
        SCOPED_TRACE(SafeArea::SimDeviceName(c.device));
        SafeArea::Sim = c.device;
        // Taller than wide, so the portrait table applies. The tables are fractions, so one screen
        // size serves for all the devices.
        Engine::Screen::SetSize(1125, 2436);
        SafeArea* area = MakePanel();
        ExpectAnchors(*area->GetRectTransform(), c.portrait);
        // For the first device 0.04187192 of 2436 is 102 pixels.
        EXPECT_NEAR(area->GetSafeArea().y, c.portrait.y * 2436, 1e-2f) << "in pixels";

        Engine::Screen::SetSize(2436, 1125);  // the phone is turned
        app->Step();
        ExpectAnchors(*area->GetRectTransform(), c.landscape);
        EXPECT_EQ(area->LastOrientation(), SafeArea::ScreenOrientation::Landscape);
    }
}

TEST_F(SafeAreaFixture, FollowsTheScreensSafeAreaOnlyWhenSomethingChanged) {
    Boot();
    Engine::Screen::SetSize(540, 960);
    Engine::Screen::SetSafeArea({0, 60, 540, 840});
    SafeArea* area = MakePanel();
    Engine::RectTransform& panel = *area->GetRectTransform();
    // The lower edge is 60/960 = 0.0625 and the upper one (60 + 840)/960 = 0.9375.
    ExpectAnchors(panel, {0, 60.0f / 960, 1, 840.0f / 960});

    // Serves as a marker: a panel that was set anew in every frame would lose this value.
    panel.anchorMin = {0.25f, 0.25f};  // left alone while nothing changes
    app->RunFrames(3);
    EXPECT_EQ(panel.anchorMin, glm::vec2(0.25f, 0.25f));

    Engine::Screen::SetSafeArea({30, 0, 480, 960});
    app->Step();
    ExpectAnchors(panel, {30.0f / 540, 0, 480.0f / 540, 1});

    // Turned to landscape with the same safe-area rectangle in pixels: applied again for the new screen.
    Engine::Screen::SetSize(960, 540);
    app->Step();
    EXPECT_EQ(area->LastScreenSize(), glm::ivec2(960, 540));
    // The height of 960 is now divided by 540, so anchorMax.y is about 1.78: the fraction is not
    // cut off at 1.
    ExpectAnchors(panel, {30.0f / 960, 0, 480.0f / 960, 960.0f / 540});
}

TEST_F(SafeAreaFixture, NotANumberSafeAreaIsIgnored) {
    Boot();
    SafeArea* area = MakePanel();
    const glm::vec2 before = area->GetRectTransform()->anchorMax;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad member is enough to have the whole rectangle refused. A NaN that got through to
    // anchorMax would fail the check below, since NaN equals nothing, not even itself.
    Engine::Screen::SetSafeArea({0, 0, nan, 100});
    app->Step();
    EXPECT_EQ(area->GetRectTransform()->anchorMax, before);
}

TEST_F(SafeAreaFixture, WithoutARectTransformItReportsAndRemovesItsEntity) {
    Boot();
    Engine::LogCapture log;
    // Held by Ref because it reads as null once the entity is destroyed, which a plain pointer
    // would not.
    Engine::Ref<Engine::Entity> entity = Engine::Entity::Create("Plain");
    entity->AddComponent<SafeArea>();
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Cannot apply safe area - no RectTransform found on Plain"), 1);
    // The error comes at once, but the entity is gone only after this step.
    app->Step();
    EXPECT_EQ(entity, nullptr);
}

TEST_F(SafeAreaFixture, DebugKeyStepsThroughTheDevicesAndWrapsToNone) {
    Boot();
    Engine::Entity::Create("Debug")->AddComponent<Marlow::Plinth::SafeArea::SafeAreaTest>();
    // Lets the new component start before the first key press.
    app->Step();
    Engine::LogCapture log;
    std::vector<SimDevice> seen;
    // Four devices and then None make five presses for one full round.
    for (int i = 0; i < 5; ++i) {
        Engine::Input::InjectKey(Engine::Key::A, true);
        app->Step();
        // The key must come up in a frame of its own, or the next press would not count as a new
        // one.
        Engine::Input::InjectKey(Engine::Key::A, false);
        app->Step();
        seen.push_back(SafeArea::Sim);
    }
    EXPECT_EQ(seen, (std::vector<SimDevice>{SimDevice::iPhoneX, SimDevice::iPhoneXsMax, SimDevice::Pixel3XL_LSL,
                                            SimDevice::Pixel3XL_LSR, SimDevice::None}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Switched to sim device iPhoneX with debug key 'A'"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Info, "Switched to sim device None with debug key 'A'"), 1);
}

// Records what SafeAreaInput says about the pointer every frame.
class PointerProbe : public Engine::Component {
public:
    std::vector<bool> downs, downsNotOverUI, ups;
    void Update() override {
        SafeAreaInput* input = SafeAreaInput::Instance();
        // Records only in frames with a press or a release, so each click adds one entry to each
        // list and entries can be matched to clicks by position.
        if (Engine::Input::GetMouseButtonDown(0)) {
            downs.push_back(input->MouseDown());
            // With true, a press that lands on a UI element is refused as well.
            downsNotOverUI.push_back(input->MouseDown(true));
        }
        if (Engine::Input::GetMouseButtonUp(0)) ups.push_back(input->MouseUp());
    }
};

TEST_F(SafeAreaFixture, SafeAreaInputTakesOnlyPressesInsideThePanel) {
    // Set before Boot, because SafeAreaInput and its panel are created during start-up.
    Engine::Screen::SetSize(540, 960);
    Engine::Screen::SetSafeArea({0, 40, 540, 860});  // a notch at the top, a bar at the bottom
    Boot();
    ASSERT_NE(SafeAreaInput::Instance(), nullptr);
    EXPECT_NE(Engine::FindEntity("[Singletons]/[SafeAreaInput]"), nullptr);
    ASSERT_NE(SafeAreaInput::Instance()->SafeArea, nullptr);
    EXPECT_NE(SafeAreaInput::Instance()->SafeArea->GetEntity()->GetComponent<SafeArea>(), nullptr);
    auto* probe = Engine::Entity::Create("Probe")->AddComponent<PointerProbe>();
    app->Step();

    auto click = [&](glm::vec2 at) {
        // Press and release go into separate frames, so that the probe sees each of them.
        Engine::Input::InjectPointerDown(at);
        app->Step();
        Engine::Input::InjectPointerUp(at);
        app->Step();
    };
    // The safe area reaches from y = 40 to 40 + 860 = 900, so 950 lies outside it and 500 inside.
    click({270, 950});  // on the notch
    click({270, 500});  // in the middle
    EXPECT_EQ(probe->downs, (std::vector<bool>{false, true}));
    // Releases follow the same rule as presses: one outside the panel is not reported.
    EXPECT_EQ(probe->ups, (std::vector<bool>{false, true}));

    // A UI picture under the pointer: a press there is over UI.
    Engine::Entity* canvas = Engine::Entity::CreateUI("Hud");
    canvas->AddComponent<Engine::UI::Canvas>();
    Engine::Entity* picture = Engine::Entity::CreateUI("Picture", canvas->GetTransform());
    picture->AddComponent<Engine::UI::Image>();
    picture->GetRectTransform()->sizeDelta = {200, 200};  // centred on the screen
    // The exact centre of the 540 by 960 screen, and so of the picture. It is still inside the
    // safe area, so the plain press counts and just the stricter question is answered with false.
    click({270, 480});
    EXPECT_EQ(probe->downs.back(), true);
    EXPECT_EQ(probe->downsNotOverUI, (std::vector<bool>{false, true, false}));
}

TEST_F(SafeAreaFixture, StartUpLeavesAPanelPlacedInTheFirstSceneAlone) {
    // With a SafeAreaInput already in the scene, start-up neither creates another nor gives this
    // one a panel, so it has no children and there is no [Singletons] entity.
    Boot([](Engine::Scene& scene) { Engine::Entity::Create("Mine", &scene)->AddComponent<SafeAreaInput>(); });
    EXPECT_EQ(SafeAreaInput::Instance()->GetEntity()->GetName(), "Mine");
    EXPECT_EQ(SafeAreaInput::Instance()->GetEntity()->Children().size(), 0u);
    EXPECT_EQ(Engine::FindEntity("[Singletons]"), nullptr);
}

TEST_F(SafeAreaFixture, MultitouchStaysWithinTheGamesLimit) {
    struct Case {
        bool support, byDefault;
        // Expected state after Boot, and after the game asks for multitouch.
        bool atStart, afterSetTrue;
    };
    // Support limits both the default and later requests. With support off and default on,
    // multitouch stays off even after SetMultitouch(true); with support on and default off, it
    // starts off and the call turns it on.
    const Case cases[] = {{false, false, false, false}, {false, true, false, false}, {true, false, false, true}, {true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "support " << c.support << ", default " << c.byDefault);
        TempContent content;
        content.WriteAsset("MultitouchSettings", std::string(R"({"type": "MultitouchSettings", "supportMultitouch": )") +
                                                (c.support ? "true" : "false") + R"(, "isDefaultMultitouchEnabled": )" +
                                                (c.byDefault ? "true" : "false") + "}");
        // Destroys the old application before the next is built. Assigning over it would construct
        // the new one while the old still exists.
        app.reset();
        app = std::make_unique<Engine::Application>();
        // Has to come before Boot, where this case's settings are read.
        Engine::Resources::SetContentRoot(content.Root());
        Boot();
        EXPECT_EQ(Engine::Input::multiTouchEnabled(), c.atStart);
        MultitouchManager::Instance()->SetMultitouch(true);
        EXPECT_EQ(Engine::Input::multiTouchEnabled(), c.afterSetTrue);
        MultitouchManager::Instance()->SetMultitouch(false);
        EXPECT_FALSE(Engine::Input::multiTouchEnabled());
    }
}

}  // namespace
