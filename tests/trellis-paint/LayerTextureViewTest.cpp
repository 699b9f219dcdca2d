/*
 * Checks that a LayerTextureView shows a painted layer on its sprite and uploads it only when the
 * layer has changed, and that the settings asset loads with its expected values. The first test
 * paints through the fixture's brush tool, then compares the shown texture's version before and
 * after app->Step(), because the copy is made in the frame's late update and not by Paint itself.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "PaintFixture.h"
#include "Trellis/ScratchAndPaint/LayerTextureView.h"
#include "Trellis/ScratchAndPaint/ScratchAndPaintSettings.h"

namespace {

using LayerTextureView = PaintFixture;

// The view's picture follows the layer after the frame's updates, rows turned top first.
TEST_F(LayerTextureView, ShowsWhatWasPaintedOnTheNextFrame) {
    Paint::LayerTextureView* view = nullptr;
    Boot([&] {
        Engine::Entity* card = Engine::Entity::Create("Card");
        card->AddComponent<Engine::SpriteRenderer>();
        view = card->AddComponent<Paint::LayerTextureView>();
        view->WorldSize = 2.0f;
    });
    view->SetLayer(tool->GetPaintTexture());
    auto* renderer = view->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(renderer->sprite);
    EXPECT_NEAR(renderer->size().x, 2.0f, 1e-5f);
    const std::uint32_t before = view->ShownTexture()->version();

    tool->SetPaint(Engine::Color{1, 0, 0, 1});
    tool->SetPaintRadius(0.05f);
    tool->Paint({0.25f, 0.75f});
    EXPECT_EQ(view->ShownTexture()->version(), before) << "not before the frame's late update";
    app->Step();
    EXPECT_NE(view->ShownTexture()->version(), before);
    const Engine::Image& shown = *view->ShownTexture()->pixels();
    // Paint was given v = 0.75 measured upwards, while image rows count from the top, so the row
    // is (1 - 0.75) * 64 = 16 and the column 0.25 * 64 = 16.
    const std::uint8_t* painted = shown.Pixel(LayerSize / 4, LayerSize / 4);  // top left quarter
    EXPECT_EQ(painted[0], 255);
    EXPECT_EQ(painted[3], 255);
    // Row 48 is where the same stroke would land if the rows were copied without being turned
    // over, so it has to stay transparent.
    EXPECT_EQ(shown.Pixel(LayerSize / 4, LayerSize * 3 / 4)[3], 0);

    const std::uint32_t after = view->ShownTexture()->version();
    app->Step();
    EXPECT_EQ(view->ShownTexture()->version(), after) << "an unchanged layer is not sent again";
}

TEST(ScratchAndPaintSettings, TheShippedAssetLoadsWithItsDefaults) {
    Engine::LogCapture log;
    Engine::Application app;
    const auto* s = Paint::ScratchAndPaintSettings::GlobalInstance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->TextureSize(), 1024);
    EXPECT_FLOAT_EQ(s->PaintErrorRadius(), 0.01f);
    EXPECT_FLOAT_EQ(s->TelegraphLoopDelay(), 0.5f);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
