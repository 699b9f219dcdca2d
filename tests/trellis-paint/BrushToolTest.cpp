/*
 * Paints, erases and fills through the brush tool and reads the result back texel by texel from
 * its layers. Two pairs of brushes work on two layers: one pair on the paint layer, the other on
 * the stencil layer, and a third layer holds the checkpoint. Colour, radius, opacity and stencil
 * are set on the tool first and apply to the strokes that follow. Places are given in 0 to 1
 * across the layer. The later tests feed the tool bad numbers and pictures it cannot use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PaintFixture.h"

namespace {

using BrushTool = PaintFixture;

TEST_F(BrushTool, MakesThreeEmptySquareLayersOfTheSettingsSize) {
    Boot();
    for (Paint::LayerTexture* layer : {tool->GetCheckpointTexture(), tool->GetPaintTexture(), tool->GetStencilTexture()}) {
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->size(), LayerSize);
        EXPECT_TRUE(IsEmpty(*layer));
    }
    // Painting and erasing must share a canvas, or the eraser would not take away what the paint
    // brush laid down. The same goes for the stencil pair.
    EXPECT_EQ(tool->PaintBrush->Canvas(), tool->GetPaintTexture());
    EXPECT_EQ(tool->EraseBrush->Canvas(), tool->GetPaintTexture());
    EXPECT_EQ(tool->StencilPaintBrush->Canvas(), tool->GetStencilTexture());
    EXPECT_EQ(tool->StencilEraseBrush->Canvas(), tool->GetStencilTexture());
}

// A stroke covers the texels within its radius of the segment, leaves the rest alone, and only touches
// the texels of the segment's bounds.
TEST_F(BrushTool, AStrokeTouchesOnlyTheTexelsUnderIt) {
    Boot();
    tool->SetPaint(Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    tool->SetPaintRadius(0.1f);
    Paint::LayerTexture& layer = *tool->GetPaintTexture();
    // Taking the region also clears it, so that the region read after the stroke holds the
    // stroke's changes and none from the set-up.
    layer.TakeChangedRegion();
    tool->Paint({0.2f, 0.5f}, {0.6f, 0.5f});
    EXPECT_EQ(TexelAt(layer, {0.4f, 0.5f}), glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(TexelAt(layer, {0.2f, 0.5f}).a, 1.0f);
    // 0.06 from the stroke's line is inside the radius of 0.1 but off the centre, so the check
    // leaves room for a soft edge. The next point is 0.25 away, well outside.
    EXPECT_GT(TexelAt(layer, {0.4f, 0.56f}).a, 0.5f);
    EXPECT_EQ(TexelAt(layer, {0.4f, 0.75f}).a, 0.0f) << "beyond the radius";
    EXPECT_EQ(TexelAt(layer, {0.8f, 0.5f}).a, 0.0f) << "past the segment's end";
    const Paint::TexelRect changed = layer.TakeChangedRegion();
    // The segment widened by the radius runs from 0.1 to 0.7 in x and from 0.4 to 0.6 in y. Scaled
    // to texels, each side is allowed one texel for rounding.
    EXPECT_GE(changed.x0, static_cast<int>((0.2f - 0.1f) * LayerSize) - 1);
    EXPECT_LE(changed.x1, static_cast<int>(std::ceil((0.6f + 0.1f) * LayerSize)) + 1);
    EXPECT_GE(changed.y0, static_cast<int>((0.5f - 0.1f) * LayerSize) - 1);
    EXPECT_LE(changed.y1, static_cast<int>(std::ceil((0.5f + 0.1f) * LayerSize)) + 1);
    EXPECT_EQ(TexelAt(*tool->GetStencilTexture(), {0.4f, 0.5f}).a, 1.0f) << "the stencil paint brush follows";
}

// Strokes add their step opacity and stop at the maximum, whatever the number of strokes.
TEST_F(BrushTool, OpacityGrowsByStepsUpToItsMaximum) {
    Boot();
    tool->SetPaint(Engine::Color{0.0f, 0.0f, 1.0f, 1.0f});
    tool->SetPaintRadius(0.2f);
    tool->SetPaintStepOpacity(0.3f);
    tool->SetPaintMaxOpacity(0.75f);
    // The third stroke would reach 0.9 and is held at 0.75, and later ones add nothing.
    const float expected[] = {0.3f, 0.6f, 0.75f, 0.75f, 0.75f};
    for (float alpha : expected) {
        tool->Paint({0.5f, 0.5f});
        EXPECT_NEAR(TexelAt(*tool->GetPaintTexture(), {0.5f, 0.5f}).a, alpha, 1e-5f);
    }
    // A full fill ignores the stroke's limits.
    tool->PaintFull();
    EXPECT_NEAR(TexelAt(*tool->GetPaintTexture(), {0.5f, 0.5f}).a, 1.0f, 1e-6f);
    // Far outside the 0.2 radius of the strokes, so only a fill of the whole layer can have
    // reached it.
    EXPECT_NEAR(TexelAt(*tool->GetPaintTexture(), {0.01f, 0.99f}).a, 1.0f, 1e-6f);
}

// The paint brush keeps inside the stencil (left half), the stencil paint brush outside it.
TEST_F(BrushTool, TheStencilAndItsInverseSplitAStroke) {
    Boot();
    // The test keeps ownership and the tool gets a plain pointer, so the texture has to stay alive
    // while it is set as the stencil.
    auto stencil = MaskTexture("Left Half", 32, [](glm::vec2 uv) { return uv.x < 0.5f; });
    tool->SetStencil(stencil.get());
    tool->SetPaint(Engine::Color{1, 1, 0, 1});
    tool->SetStencilPaint(Engine::Color{0, 1, 1, 1});
    tool->SetPaintRadius(0.15f);
    // One stroke crosses the mask's edge at x = 0.5, so the points 0.3 and 0.7 show both halves of
    // the split.
    tool->Paint({0.2f, 0.5f}, {0.8f, 0.5f});
    const Paint::LayerTexture& paint = *tool->GetPaintTexture();
    const Paint::LayerTexture& stencilLayer = *tool->GetStencilTexture();
    EXPECT_EQ(TexelAt(paint, {0.3f, 0.5f}).a, 1.0f);
    EXPECT_EQ(TexelAt(paint, {0.7f, 0.5f}).a, 0.0f);
    EXPECT_EQ(TexelAt(stencilLayer, {0.3f, 0.5f}).a, 0.0f);
    EXPECT_EQ(TexelAt(stencilLayer, {0.7f, 0.5f}).a, 1.0f);
    EXPECT_EQ(glm::vec3(TexelAt(stencilLayer, {0.7f, 0.5f})), glm::vec3(0, 1, 1));

    // Without a stencil the paint brush paints everywhere.
    tool->SetStencil(nullptr);
    tool->Paint({0.7f, 0.5f});
    EXPECT_EQ(TexelAt(paint, {0.7f, 0.5f}).a, 1.0f);
}

// A paint texture gives the colour under each texel.
TEST_F(BrushTool, APaintTextureColoursTheStroke) {
    Boot();
    auto picture = MaskTexture("Top Red", 16, [](glm::vec2 uv) { return uv.y > 0.5f; }, {1, 0, 0});
    tool->SetPaint(picture.get());
    // Wide enough to cover both points read below, which lie 0.2 and 0.3 from the centre. The
    // empty lower one is therefore due to the picture, not to the stroke's reach.
    tool->SetPaintRadius(0.5f);
    tool->Paint({0.5f, 0.5f});
    EXPECT_EQ(TexelAt(*tool->GetPaintTexture(), {0.5f, 0.7f}), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(TexelAt(*tool->GetPaintTexture(), {0.5f, 0.2f}).a, 0.0f) << "transparent paint leaves nothing";
}

TEST_F(BrushTool, ErasingTakesAlphaAway) {
    Boot();
    tool->SetPaint(Engine::Color{1, 1, 1, 1});
    tool->PaintFull();
    tool->SetPaintRadius(0.1f);
    tool->Erase({0.5f, 0.5f});
    EXPECT_EQ(TexelAt(*tool->GetPaintTexture(), {0.5f, 0.5f}).a, 0.0f);
    EXPECT_EQ(TexelAt(*tool->GetPaintTexture(), {0.9f, 0.9f}).a, 1.0f);
    // The paint step opacity governs the eraser too: from full alpha one pass takes 0.25 and
    // leaves 0.75.
    tool->SetPaintStepOpacity(0.25f);
    tool->Erase({0.9f, 0.9f});
    EXPECT_NEAR(TexelAt(*tool->GetPaintTexture(), {0.9f, 0.9f}).a, 0.75f, 1e-5f);
    tool->EraseFull();
    // Compares alpha alone, spread over four components. The colour left behind in an erased texel
    // is not checked.
    EXPECT_TRUE(glm::all(glm::equal(glm::vec4(TexelAt(*tool->GetPaintTexture(), {0.1f, 0.1f}).a), glm::vec4(0.0f))));
}

// Checkpoint, paint more, restore: the paint layer is exactly as it was at the checkpoint, the stencil
// layer is cleared.
TEST_F(BrushTool, RestoresACheckpointExactly) {
    Boot();
    tool->SetPaint(Engine::Color{0.2f, 0.4f, 0.6f, 1.0f});
    tool->SetStencilPaint(Engine::Color{1, 1, 1, 1});
    tool->SetPaintRadius(0.12f);
    // Half-strength strokes leave texels that are neither empty nor full. A restore that blended
    // onto the layer instead of replacing it would give other values there.
    tool->SetPaintStepOpacity(0.5f);
    tool->Paint({0.1f, 0.1f}, {0.5f, 0.7f});
    tool->MakeCheckpoint();
    EXPECT_TRUE(IsEmpty(*tool->GetStencilTexture()));
    // A copy, since the strokes that follow change the layer in place.
    const std::vector<glm::vec4> atCheckpoint = tool->GetPaintTexture()->Texels().Texels();
    EXPECT_EQ(tool->GetCheckpointTexture()->Texels().Texels(), atCheckpoint);

    tool->SetPaint(Engine::Color{1, 0, 0, 1});
    tool->Paint({0.4f, 0.4f}, {0.9f, 0.2f});
    tool->Erase({0.1f, 0.1f});
    // These two make sure that there is something to undo. Without them a restore that did nothing
    // could pass.
    ASSERT_NE(tool->GetPaintTexture()->Texels().Texels(), atCheckpoint);
    ASSERT_FALSE(IsEmpty(*tool->GetStencilTexture()));

    tool->RestoreCheckpoint();
    EXPECT_EQ(tool->GetPaintTexture()->Texels().Texels(), atCheckpoint);
    EXPECT_TRUE(IsEmpty(*tool->GetStencilTexture()));

    tool->ResetBrush();
    EXPECT_TRUE(IsEmpty(*tool->GetPaintTexture()));
    // A reset clears the checkpoint as well, so restoring afterwards cannot bring the old painting
    // back.
    EXPECT_TRUE(IsEmpty(*tool->GetCheckpointTexture()));
    EXPECT_TRUE(IsEmpty(*tool->GetStencilTexture()));
}

// Numbers from outside that would poison the layer are held in range.
TEST_F(BrushTool, ForeignNumbersCannotPoisonTheLayer) {
    Boot();
    tool->SetPaint(Engine::Color{1, 1, 1, 1});
    // First a NaN radius, a negative opacity and a NaN end point together. Then the radius is
    // valid again, so that the opacity above 1 and the far end point act on a stroke that does
    // have a size.
    tool->SetPaintRadius(std::nanf(""));
    tool->SetPaintStepOpacity(-3.0f);
    tool->Paint({0.5f, 0.5f}, {std::nanf(""), 0.5f});
    tool->SetPaintRadius(0.1f);
    tool->SetPaintStepOpacity(7.0f);
    tool->Paint({0.5f, 0.5f}, {1e30f, -1e30f});
    // Reads the whole layer, as a NaN blended into a texel stays in every later blend. The
    // assertion ends the test at the first bad texel instead of reporting each one.
    for (const glm::vec4& t : tool->GetPaintTexture()->Texels().Texels())
        ASSERT_TRUE(std::isfinite(t.r) && std::isfinite(t.a) && t.a >= 0.0f && t.a <= 1.0f);
}

TEST_F(BrushTool, APictureTooLargeToReadIsRefusedByName) {
    Boot();
    Engine::Texture huge("art/Huge.svg", 20000, 300);
    tool->SetPaint(&huge);
    // Must stop the test when nothing was logged, because back() below needs an entry. The message
    // has to name both the file and the width of 20000, so that the picture can be found.
    ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().message.find("Huge.svg"), std::string::npos) << log.Entries().back().message;
    EXPECT_NE(log.Entries().back().message.find("20000"), std::string::npos);
}

TEST_F(BrushTool, AnUnreadablePictureIsNamedAndLeftOut) {
    Boot();
    auto hidden = MaskTexture("Secret Brush", 8, [](glm::vec2) { return true; });
    // The picture has valid content and a small size, so the readable flag is the only reason for
    // it to be refused.
    hidden->isReadable = false;
    tool->SetBrush(hidden.get());
    ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    EXPECT_NE(log.Entries().back().message.find("Secret Brush"), std::string::npos);
    tool->SetPaint(Engine::Color{1, 1, 1, 1});
    tool->Paint({0.5f, 0.5f});
    EXPECT_EQ(TexelAt(*tool->GetPaintTexture(), {0.5f, 0.5f}).a, 1.0f) << "paints with the round tip";
}

}  // namespace
