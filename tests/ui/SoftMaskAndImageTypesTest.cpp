// Soft masks, sliced and tiled images and radial fills: what the UI hands the renderer (the frame's
// vertices), what pointers hit, and the pixels SDL's software renderer draws for them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "tests/render/KnownScene.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/UISystem.h"

using namespace Engine;
using Engine::UI::Canvas;
using Engine::UI::SoftMask;
using UIImage = Engine::UI::Image;

namespace {

// A picture of `size` pixels: a frame `border` pixels wide of one colour around a middle of another.
Engine::Image Framed(int size, int border, glm::u8vec3 frame, glm::u8vec3 middle) {
    Engine::Image img{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool edge = x < border || y < border || x >= size - border || y >= size - border;
            const glm::u8vec3 c = edge ? frame : middle;
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    return img;
}

// Left half one colour, right half another.
Engine::Image Halves(int size, glm::u8vec3 left, glm::u8vec3 right) {
    Engine::Image img{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::u8vec3 c = x < size / 2 ? left : right;
            std::uint8_t* p = img.Pixel(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b;
        }
    return img;
}

class UIDrawingTest : public ::testing::Test {
protected:
    UIDrawingTest() {
        Log::SetEchoToStderr(false);
        Screen::SetSize(400, 400);
        RenderService::Of();
        Entity* root = Entity::CreateUI("Canvas");
        root->AddComponent<Canvas>();  // no scaler: a canvas unit is a screen pixel
        canvas = root->GetTransform();
        framedSprite = Sprite::Create(Ref<Texture>(&framed), Rect{0, 0, 40, 40});
        framedSprite->border = {10, 10, 10, 10};
        halvesSprite = Sprite::Create(Ref<Texture>(&halves), Rect{0, 0, 20, 20});
    }

    // A UI rectangle of this size whose bottom left corner is at `at` of its parent's bottom left.
    Entity* Box(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size) {
        Entity* e = Entity::CreateUI(name, parent);
        RectTransform* rt = e->GetRectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return e;
    }
    UIImage* ImageIn(Entity* e, Sprite* sprite, UIImage::Type type) {
        auto* image = e->AddComponent<UIImage>();
        image->sprite = Ref<Sprite>(sprite);
        image->type = type;
        return image;
    }
    const RenderFrame& Build() {
        Canvas::ForceUpdateCanvases();
        return RenderService::Of().BuildFrame();
    }
    UI::UISystem& ui() { return app.GetService<UI::UISystem>(); }
    // The distinct x (or y) positions of the frame's vertices, rounded to a tenth of a pixel.
    static std::set<float> Positions(const RenderFrame& f, bool x) {
        std::set<float> out;
        for (const DrawVertex& v : f.vertices) out.insert(std::round((x ? v.position.x : v.position.y) * 10.0f) / 10.0f);
        return out;
    }

    Application app;
    Transform* canvas = nullptr;
    Texture framed{"Framed", Framed(40, 10, {255, 0, 0}, {0, 0, 255})};
    Texture halves{"Halves", Halves(20, {255, 0, 0}, {0, 0, 255})};
    std::unique_ptr<Sprite> framedSprite, halvesSprite;
};

TEST_F(UIDrawingTest, ASlicedImageKeepsItsBorderAndStretchesItsMiddle) {
    Entity* panel = Box("Panel", canvas, {100, 100}, {200, 60});
    ImageIn(panel, framedSprite.get(), UIImage::Type::Sliced);
    const RenderFrame& f = Build();
    EXPECT_EQ(Positions(f, true), (std::set<float>{100, 110, 290, 300})) << "10 px borders left and right";
    EXPECT_EQ(Positions(f, false), (std::set<float>{240, 250, 290, 300})) << "and at the bottom and top (y down)";
    EXPECT_EQ(f.vertices.size(), 9u * 4u) << "nine cells";
    // Smaller than its two borders, both shrink alike: no cell turns inside out.
    ImageIn(Box("Tiny", canvas, {0, 0}, {10, 60}), framedSprite.get(), UIImage::Type::Sliced);
    panel->SetActive(false);
    const RenderFrame& g = Build();
    EXPECT_EQ(Positions(g, true), (std::set<float>{0, 5, 10}));
    // Without a border the picture stretches once, as a simple image.
    framedSprite->border = glm::vec4(0.0f);
    EXPECT_EQ(Build().vertices.size(), 4u);
}

TEST_F(UIDrawingTest, ATiledImageRepeatsThePictureAndCutsTheLastTiles) {
    UIImage* image = ImageIn(Box("Floor", canvas, {0, 0}, {50, 20}), halvesSprite.get(), UIImage::Type::Tiled);
    const RenderFrame& f = Build();
    EXPECT_EQ(Positions(f, true), (std::set<float>{0, 20, 40, 50})) << "20 px tiles, the third cut at 10 px";
    ASSERT_EQ(f.vertices.size(), 3u * 4u);
    float widest = 0.0f;
    for (int i = 8; i < 12; ++i) widest = std::max(widest, f.vertices[i].uv.x);
    EXPECT_NEAR(widest, 0.5f, 1e-4f) << "the cut tile shows the left half of the picture";
    // A multiplier of 2 draws the picture at half the size.
    image->pixelsPerUnitMultiplier = 2.0f;
    EXPECT_EQ(Positions(Build(), true), (std::set<float>{0, 10, 20, 30, 40, 50}));
}

TEST_F(UIDrawingTest, ASoftMaskCutsAndFadesWhatIsBelowItAndPointersOutsideItMiss) {
    Entity* mask = Box("Mask", canvas, {100, 100}, {200, 200});
    auto* soft = mask->AddComponent<SoftMask>();
    soft->softness = {20, 20};
    Entity* picture = Box("Picture", mask->GetTransform(), {-100, -100}, {400, 400});
    picture->AddComponent<UIImage>();  // a plain white rectangle over the whole screen
    const RenderFrame& f = Build();
    ASSERT_GT(f.vertices.size(), 4u);
    int faded = 0, clear = 0;
    for (const DrawVertex& v : f.vertices) {
        EXPECT_TRUE(v.position.x >= 100 - 0.01f && v.position.x <= 300.01f && v.position.y >= 100 - 0.01f && v.position.y <= 300.01f)
            << "cut to the mask: " << v.position.x << ", " << v.position.y;
        const bool onEdge = v.position.x < 100.01f || v.position.x > 299.99f || v.position.y < 100.01f || v.position.y > 299.99f;
        if (onEdge) {
            EXPECT_EQ(v.a, 0) << "transparent at the mask's edge";
            ++faded;
        }
        if (!onEdge && v.position.x >= 120 && v.position.x <= 280 && v.position.y >= 120 && v.position.y <= 280) {
            EXPECT_EQ(v.a, 255);
            ++clear;
        }
    }
    EXPECT_GT(faded, 0);
    EXPECT_GT(clear, 0);

    // Pointers: the picture takes them inside the mask only.
    EXPECT_NE(ui().Raycast({200, 200}), nullptr);
    EXPECT_EQ(ui().Raycast({50, 50}), nullptr) << "the picture is there but cut away";

    // Nested masks leave their overlap; a disabled mask cuts nothing.
    Entity* inner = Box("Inner Mask", mask->GetTransform(), {150, 150}, {200, 200});
    inner->AddComponent<SoftMask>();
    Entity* deep = Box("Deep Picture", inner->GetTransform(), {0, 0}, {200, 200});
    deep->AddComponent<UIImage>();
    Build();
    const UI::UIDrawItem& deepItem = ui().DrawItem(ui().DrawCount() - 1);
    ASSERT_TRUE(deepItem.clipped);
    EXPECT_EQ(deepItem.clipRect.min(), glm::vec2(250, 250));
    EXPECT_EQ(deepItem.clipRect.size(), glm::vec2(50, 50));
    EXPECT_EQ(deepItem.clipSoftness, glm::vec2(20, 20)) << "the softer of the two";
    soft->SetEnabled(false);
    inner->GetComponent<SoftMask>()->SetEnabled(false);
    Build();
    EXPECT_FALSE(ui().DrawItem(0).clipped);
    EXPECT_NE(ui().Raycast({50, 50}), nullptr);
}

// The pixels, drawn headless by SDL's software renderer (the same drawing code as the window).
TEST_F(UIDrawingTest, ScreenshotShowsSlicedTiledRadialAndSoftMaskedImages) {
    // Bottom left: a sliced panel; bottom right: a tiled strip; top left: a quarter turn; top right: a
    // soft-masked white square.
    ImageIn(Box("Sliced", canvas, {20, 20}, {160, 100}), framedSprite.get(), UIImage::Type::Sliced);
    ImageIn(Box("Tiled", canvas, {220, 20}, {160, 40}), halvesSprite.get(), UIImage::Type::Tiled);
    UIImage* radial = ImageIn(Box("Radial", canvas, {20, 220}, {160, 160}), nullptr, UIImage::Type::Filled);
    radial->fillMethod = UIImage::FillMethod::Radial90;
    radial->fillOrigin = static_cast<int>(UIImage::Origin90::BottomLeft);
    radial->SetFillAmount(0.5f);
    radial->color = {0, 1, 0, 1};
    Entity* mask = Box("Mask", canvas, {220, 220}, {160, 160});
    mask->AddComponent<SoftMask>()->softness = {40, 40};
    Box("Masked", mask->GetTransform(), {-20, -20}, {200, 200})->AddComponent<UIImage>();
    app.Step();

    const std::string path =
        (std::filesystem::temp_directory_path() / ("gleam-ui-types-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(Screenshot::Save(path));
    auto p = KnownScene::ReadPng(path);
    if (!std::getenv("GLEAM_KEEP_SHOTS")) std::filesystem::remove(path);
    ASSERT_TRUE(p);
    // Top-left origin in the PNG: screen y up becomes 400 - y.
    auto rgb = [&](int x, int y) { return glm::ivec3(p->At(x, 399 - y)[0], p->At(x, 399 - y)[1], p->At(x, 399 - y)[2]); };
    auto near = [](glm::ivec3 a, glm::ivec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(40))); };
    // Sliced: a 10 px red frame, blue inside; stretched, the frame would be 40 px wide across.
    EXPECT_TRUE(near(rgb(24, 70), {255, 0, 0})) << "the frame's left edge";
    EXPECT_TRUE(near(rgb(45, 70), {0, 0, 255})) << "the middle right next to it";
    EXPECT_TRUE(near(rgb(100, 115), {255, 0, 0})) << "the frame's top edge";
    // Tiled: 20 px tiles, red then blue halves.
    EXPECT_TRUE(near(rgb(225, 40), {255, 0, 0}));
    EXPECT_TRUE(near(rgb(235, 40), {0, 0, 255}));
    EXPECT_TRUE(near(rgb(245, 40), {255, 0, 0})) << "the second tile";
    // Radial 90 from the bottom left, clockwise from upright, half way: the part above the diagonal.
    EXPECT_TRUE(near(rgb(40, 360), {0, 255, 0}));
    EXPECT_TRUE(near(rgb(160, 240), {0, 0, 0})) << "below the diagonal nothing is drawn";
    // Soft mask: white in the middle, fading to black at the mask's edge, nothing outside it.
    EXPECT_TRUE(near(rgb(300, 300), {255, 255, 255}));
    const glm::ivec3 halfway = rgb(240, 300);  // 20 of the 40 px fade
    EXPECT_GT(halfway.x, 70);
    EXPECT_LT(halfway.x, 190);
    EXPECT_TRUE(near(rgb(210, 300), {0, 0, 0})) << "outside the mask";
}

}  // namespace
