/*
 * Builds small UI trees in code and checks what the UI system makes of them: canvas scale, draw
 * order, the data carried by draw items, pointer hits and a timed sheen. A typical test creates
 * entities, adds components, sets their fields, and then runs a layout pass with
 * Canvas::ForceUpdateCanvases or whole frames through the Application. Only after that pass does
 * it read the draw list from UISystem or the item count from RenderService, so an edit to a
 * component needs another pass before its effect on the draw list is checked. The fixture holds
 * the Application, so entities and services do not carry over by way of the test's own members.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShiny.h"
#include "engine/ui/UISystem.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

using Engine::UI::Image;  // not the pixel image of textures

class CanvasDrawing : public ::testing::Test {
protected:
    // The members are built before this body runs, so the Application already exists here. The
    // screen size is set for each test because one of them shrinks it.
    CanvasDrawing() {
        Log::SetEchoToStderr(false);
        Screen::SetSize(1080, 1920);
    }
    // With the anchors on the parent's opposite corners and a sizeDelta of zero, the rectangle
    // equals the parent's and follows it when it changes size.
    Entity* Stretched(const char* name, Transform* parent) {
        Entity* e = Entity::CreateUI(name, parent);
        auto* rt = e->GetRectTransform();
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return e;
    }
    UISystem& ui() { return app.GetService<UISystem>(); }
    Application app;
};

// Against the 540x960 reference, a 1080x960 screen has a width ratio of 2 and a height ratio of 1.
// Match 0 takes the width, match 1 the height, Expand the smaller ratio and Shrink the larger. The
// blend is geometric: ratios 4 and 1 at 0.5 give 2, where a plain average would give 2.5.
TEST_F(CanvasDrawing, ScalerMatchesWidthHeightOrABlend) {
    CanvasScaler s;
    s.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s.referenceResolution = {540, 960};
    struct Case {
        glm::vec2 screen;
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2},
        {{1080, 960}, 0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2},
        {{1080, 960}, 1, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1},
        {{2160, 960}, 0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2},  // sqrt(4 * 1)
        {{1080, 960}, 0, CanvasScaler::ScreenMatchMode::Expand, 1},
        {{1080, 960}, 0, CanvasScaler::ScreenMatchMode::Shrink, 2},
    };
    for (const auto& c : cases) {
        s.matchWidthOrHeight = c.match;
        s.screenMatchMode = c.mode;
        EXPECT_FLOAT_EQ(s.ScaleFor(c.screen), c.scale) << c.screen.x << "x" << c.screen.y << " " << c.match;
    }
}

TEST_F(CanvasDrawing, RootCanvasFillsTheScreenAndFollowsItsSize) {
    Entity* ce = Entity::CreateUI("Canvas");
    auto* canvas = ce->AddComponent<Canvas>();
    auto* scaler = ce->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {540, 960};
    Stretched("Backdrop", ce->GetTransform())->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The rectangle is in canvas units, 1080 / 2 by 1920 / 2, while the draw item's corners below
    // are in screen pixels.
    EXPECT_EQ(ce->GetRectTransform()->rect().size(), glm::vec2(540, 960));
    ASSERT_EQ(ui().DrawCount(), 1u);
    EXPECT_EQ(ui().DrawItem(0).corners[0], glm::vec2(0, 0));
    EXPECT_EQ(ui().DrawItem(0).corners[2], glm::vec2(1080, 1920));

    Screen::SetSize(540, 960);
    app.Step();  // the render stage lays the UI out again
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(ui().DrawItem(0).corners[2], glm::vec2(540, 960));
}

// The high canvas is created first, so creation order alone would draw it first; its sortingOrder
// of 10 has to move it behind the low canvas's items in the list. Within one canvas a parent comes
// before its child.
TEST_F(CanvasDrawing, DrawOrderFollowsSortingThenHierarchy) {
    auto* high = Entity::CreateUI("High")->AddComponent<Canvas>();
    high->sortingOrder = 10;
    auto* low = Entity::CreateUI("Low")->AddComponent<Canvas>();
    Stretched("high", high->GetTransform())->AddComponent<Image>();
    Entity* parent = Stretched("low parent", low->GetTransform());
    parent->AddComponent<Image>();
    Stretched("low child", parent->GetTransform())->AddComponent<Image>();
    // A nested canvas sorting on its own, above everything.
    Entity* popup = Stretched("popup", parent->GetTransform());
    auto* nested = popup->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 100;
    popup->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();

    std::vector<std::string> names;
    for (std::size_t i = 0; i < ui().DrawCount(); ++i) names.push_back(ui().DrawItem(i).graphic->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"low parent", "low child", "high", "popup"}));
    // All four images cover the point, so the hit must be the one drawn last.
    EXPECT_EQ(ui().Raycast({5, 5})->graphic->GetName(), "popup");

    // Popup must vanish with its own canvas rather than fall back to being drawn by the low canvas
    // around it.
    nested->SetEnabled(false);
    high->SetEnabled(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(ui().DrawCount(), 2u) << "disabled canvases hide their trees";
    EXPECT_EQ(ui().Raycast({5, 5})->graphic->GetName(), "low child");
}

TEST_F(CanvasDrawing, DrawItemsCarryColourFillTextAndEffects) {
    Entity* ce = Entity::CreateUI("Canvas");
    ce->AddComponent<Canvas>();
    Entity* panel = Stretched("Panel", ce->GetTransform());
    auto* outer = panel->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    Entity* ie = Stretched("Bar", panel->GetTransform());
    ie->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* image = ie->AddComponent<Image>();
    image->color = {1, 0, 0, 0.8f};
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    // The effect factor reaches the draw item as its grayscale value. Bar has no UIShiny and Label
    // has no UIEffect, so the checks below also show that neither setting leaks into the other
    // item.
    ie->AddComponent<UIEffect>()->effectFactor = 0.75f;
    auto* shiny = Stretched("Label", panel->GetTransform())->AddComponent<UIShiny>();
    auto* label = shiny->GetEntity()->AddComponent<Text>();
    label->text = "42%";
    label->fontSize = 30;

    struct Case {
        float set, expected;
    } fills[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {1, 1}};
    // SetFillAmount clamps to the range 0 to 1: -1 is stored as 0 and 3 as 1.
    for (const auto& c : fills) {
        image->SetFillAmount(c.set);
        EXPECT_FLOAT_EQ(image->fillAmount(), c.expected) << c.set;
    }
    image->SetFillAmount(0.4f);
    Canvas::ForceUpdateCanvases();
    ASSERT_EQ(ui().DrawCount(), 2u);
    const UIDrawItem& bar = ui().DrawItem(0);
    // Group alphas multiply down the hierarchy and into the image's own: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(bar.color.a, 0.8f * 0.25f) << "alpha of both groups";
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.4f);
    EXPECT_EQ(bar.imageType, Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar.grayscale, 0.75f);
    EXPECT_FALSE(bar.shiny.enabled);
    const UIDrawItem& text = ui().DrawItem(1);
    EXPECT_EQ(text.kind, UIDrawItem::Kind::Text);
    EXPECT_EQ(text.text, "42%");
    EXPECT_TRUE(text.shiny.enabled);
    EXPECT_FLOAT_EQ(text.grayscale, 0.0f);
}

TEST_F(CanvasDrawing, TheRendererDrawsTheCanvasesEachFrame) {
    Entity* ce = Entity::CreateUI("Canvas");
    ce->AddComponent<Canvas>();
    Stretched("Backdrop", ce->GetTransform())->AddComponent<Image>();
    Stretched("Title", ce->GetTransform())->AddComponent<Text>()->text = "Gleam";
    // A whole frame is needed here, since LastFrame reports what the renderer drew and a layout
    // pass alone would not show that.
    app.Step();
    EXPECT_EQ(RenderService::Of().LastFrame().uiItems, 2);
    ce->GetComponent<Canvas>()->SetEnabled(false);
    app.Step();
    EXPECT_EQ(RenderService::Of().LastFrame().uiItems, 0);
}

TEST_F(CanvasDrawing, PreserveAspectNarrowsTheDrawnRectOnly) {
    Entity* ce = Entity::CreateUI("Canvas");
    ce->AddComponent<Canvas>();
    Entity* ie = Entity::CreateUI("Icon", ce->GetTransform());
    auto* rt = ie->GetRectTransform();
    // Both anchors sit on the canvas's lower left, so sizeDelta is the size itself. Centred on
    // (100, 100), the 200x100 rectangle spans x 0 to 200 and y 50 to 150.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {100, 100};
    rt->sizeDelta = {200, 100};
    Sprite sprite("square.png", 64, 64);
    auto* image = ie->AddComponent<Image>();
    image->sprite = &sprite;
    image->preserveAspect = true;
    Canvas::ForceUpdateCanvases();
    const UIDrawItem& item = ui().DrawItem(0);
    EXPECT_EQ(item.corners[0], glm::vec2(0, 50));
    // The square sprite is limited by the height of 100, leaving 50 units free on either side. The
    // layout corners keep the full width.
    EXPECT_EQ(item.drawCorners[0], glm::vec2(50, 50)) << "a square, centred on the pivot";
    EXPECT_EQ(item.drawCorners[2], glm::vec2(150, 150));
    // The image refers to a sprite local to this test, while the Application lives on until the
    // fixture is torn down. Destroying the entity first keeps the image from outliving its sprite.
    Object::DestroyImmediate(ie);
}

// The first sweep runs from 0.5 s to 1.5 s, the loop delay holds the factor at 1 until 2.5 s, and
// the next sweep then starts at once. The initial delay is not repeated, or the factor at 2.6 s
// would not be near 0.1. The tolerance of 0.02 is a little more than one frame's progress of 1/60.
TEST_F(CanvasDrawing, ShinySweepsOverItsDurationAndLoops) {
    Entity* e = Entity::CreateUI("Shiny");
    auto* shiny = e->AddComponent<UIShiny>();
    shiny->player.duration = 1.0f;
    shiny->player.initialPlayDelay = 0.5f;
    shiny->player.loop = true;
    shiny->player.loopDelay = 1.0f;
    shiny->Play();
    app.RunFrames(24);  // 0.4 s: still waiting
    EXPECT_FLOAT_EQ(shiny->effectFactor, 0.0f);
    app.RunFrames(36);  // 1.0 s: half way
    EXPECT_NEAR(shiny->effectFactor, 0.5f, 0.02f);
    app.RunFrames(60);  // 2.0 s: past the end, in the loop delay
    EXPECT_FLOAT_EQ(shiny->effectFactor, 1.0f);
    app.RunFrames(36);  // 2.6 s: the second sweep has begun
    EXPECT_NEAR(shiny->effectFactor, 0.1f, 0.02f);
}

}  // namespace
