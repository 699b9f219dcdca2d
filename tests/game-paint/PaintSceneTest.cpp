/*
 * Boots the painting scene headless and plays it with injected pointer events, then reads the
 * texels of the scratch card and the paint card to see what changed. SetUp registers loaders,
 * scene and device services before booting, and finds the two cards by name. OnCard turns an
 * offset on a card into a screen position, which Drag and Click feed to the input while stepping
 * the application. The single test is one long session: each stage starts from the texels the
 * previous one left, so its order matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Screen.h"
#include "Game/Scenes/PaintScene.h"
#include "Plinth/DeviceStartup.h"
#include "Trellis/InteractionTool/InteractionToolController.h"
#include "Trellis/ScratchAndPaint/Brush3D.h"
#include "Trellis/ScratchAndPaint/BrushTool.h"

namespace {

namespace Paint = Marlow::Trellis::ScratchAndPaint;

// The scene as the game opens it, played by pointer events at screen positions.
class PaintScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterRenderAssetLoaders();
        Engine::RegisterAudioAssetLoaders();
        Engine::RegisterAnimationAssetLoaders();
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        app->Scenes().Register(PaintSceneName, BuildPaintScene);
        Marlow::Plinth::RegisterDeviceStartup(*app);
        app->Boot(PaintSceneName);
        app->Step();
        // A card that is not found leaves its pointer null, which the test asserts on before using
        // it.
        for (Paint::BrushTool* tool : Engine::FindObjectsOfType<Paint::BrushTool>()) {
            if (tool->GetName() == ScratchCardName) scratch = tool;
            if (tool->GetName() == PaintCardName) paint = tool;
        }
        camera = Engine::Camera::main();
    }
    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    // A point of a card (its centre plus local x, y in world units) on the screen.
    glm::vec2 OnCard(const Paint::BrushTool* card, float x, float y) const {
        // The offset is added along the world axes, so the card's own rotation and scale play no
        // part in it.
        return glm::vec2(camera->WorldToScreenPoint(card->GetTransform()->position() + glm::vec3(x, y, 0.0f)));
    }
    // A drag in steps, a frame each, then the finger lifts.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 12) {
        Engine::Input::InjectPointerDown(from);
        app->Step();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floating point; as integers, 1 / 12 would be 0. The
            // last move lands exactly on the end point, and with 12 steps a drag takes 14 frames.
            Engine::Input::InjectPointerMove(glm::mix(from, to, static_cast<float>(i) / steps));
            app->Step();
        }
        Engine::Input::InjectPointerUp(to);
        app->Step();
    }
    void Click(glm::vec2 at) {
        Engine::Input::InjectPointerDown(at);
        Engine::Input::InjectPointerUp(at);
        app->Step();
    }
    static glm::vec4 TexelAt(Paint::LayerTexture& layer, glm::vec2 uv) {
        const int n = layer.size();
        // Truncation picks the texel and the minimum keeps a coordinate of 1.0 inside: with n =
        // 512 it gives 512, cut to 511. Negative coordinates are not clamped, so callers stay
        // within 0 to 1.
        return layer.Texels().At(std::min(n - 1, static_cast<int>(uv.x * n)), std::min(n - 1, static_cast<int>(uv.y * n)));
    }

    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    // As a member it exists before SetUp runs, so errors logged while booting count in the last
    // check too.
    Engine::LogCapture log;
    std::unique_ptr<Engine::Application> app;
    Paint::BrushTool* scratch = nullptr;
    Paint::BrushTool* paint = nullptr;
    Engine::Camera* camera = nullptr;
};

// Buttons, in the reference layout's screen pixels (origin bottom left).
const glm::vec2 CheckpointButton{90.0f, 70.0f};
// These positions fit only the 540x960 screen chosen in SetUp. The three buttons are centred in
// thirds of its width, 180 pixels each: 90, 270 and 450.
const glm::vec2 RestoreButton{270.0f, 70.0f};
const glm::vec2 ResetButton{450.0f, 70.0f};
const glm::vec2 YellowSwatch{52.0f, 370.0f};

TEST_F(PaintScene, ScratchesPaintsAndRestoresByPointerForSixHundredFrames) {
    ASSERT_NE(scratch, nullptr);
    ASSERT_NE(paint, nullptr);
    ASSERT_NE(camera, nullptr);
    // Both references are held through checkpoint, restore and reset, so the test relies on those
    // changing the texels in place and keeping the texture objects.
    Paint::LayerTexture& foil = *scratch->GetPaintTexture();
    Paint::LayerTexture& colours = *paint->GetPaintTexture();
    EXPECT_EQ(TexelAt(foil, {0.5f, 0.5f}).a, 1.0f) << "the card starts covered";

    // The visible brush goes to the finger and scrubs while it works.
    auto* brush = Engine::FindObjectOfType<Marlow::Trellis::InteractionTool::InteractionToolController>();
    ASSERT_NE(brush, nullptr);
    ASSERT_TRUE(brush->InteractionAnimator);
    Engine::Input::InjectPointerDown(OnCard(paint, 1.5f, -1.5f));
    app->RunFrames(20);
    EXPECT_TRUE(brush->InteractionAnimator->GetBool("IsInteracting"));
    EXPECT_LT(std::abs(brush->GetTransform()->position().x - (paint->GetTransform()->position().x + 1.5f)), 0.05f);
    Engine::Input::InjectPointerUp(OnCard(paint, 1.5f, -1.5f));
    app->Step();
    EXPECT_FALSE(brush->InteractionAnimator->GetBool("IsInteracting"));
    // Clears whatever the press above left on the paint card, so the later texel checks start from
    // untouched cards.
    Click(ResetButton);

    // Scratching along the middle takes the foil off there only, and passing a star reveals it.
    Drag(OnCard(scratch, -1.2f, 0.0f), OnCard(scratch, 1.2f, 0.0f));
    // The card is 3.2 units wide and high, so v = 0.9 lies 0.4 * 3.2 = 1.28 units above the
    // scratched line.
    EXPECT_EQ(TexelAt(foil, {0.5f, 0.5f}).a, 0.0f);
    EXPECT_EQ(TexelAt(foil, {0.5f, 0.9f}).a, 1.0f);
    EXPECT_TRUE(scratch->Brush3D->paintedObjects.empty());
    Drag(OnCard(scratch, -1.2f, 0.96f), OnCard(scratch, -0.7f, 0.96f), 6);
    EXPECT_EQ(scratch->Brush3D->paintedObjects.size(), 1u);

    // Painting across the top petal colours it pink, inside the flower only.
    const float petal = (0.715f - 0.5f) * 3.2f;
    // The petal's v of 0.715 becomes 0.215 * 3.2 = 0.688 units above the centre, so the stroke
    // passes through the texel read next.
    Drag(OnCard(paint, -0.6f, petal), OnCard(paint, 0.6f, petal));
    const glm::vec4 pink = TexelAt(colours, {0.5f, 0.715f});
    EXPECT_EQ(pink.a, 1.0f);
    EXPECT_GT(pink.r, pink.b);
    // The texel checked here is 1.536 units left of and above the centre, which is on this
    // stroke's path. It stays clear because it is masked, not because the brush missed it.
    Drag(OnCard(paint, -1.55f, 1.55f), OnCard(paint, -1.2f, 1.2f), 4);
    EXPECT_EQ(TexelAt(colours, {0.02f, 0.98f}).a, 0.0f) << "outside the flower";

    Click(CheckpointButton);
    // A full copy, so the strokes that follow cannot alter it.
    const std::vector<glm::vec4> atCheckpoint = colours.Texels().Texels();
    Click(YellowSwatch);
    // The height is given from the top, so 1 - 344/512 turns it into v = 0.328, which is 0.55
    // units below the centre.
    const float lowerPetal = (1.0f - 344.0f / 512.0f - 0.5f) * 3.2f;
    Drag(OnCard(paint, -1.0f, lowerPetal), OnCard(paint, 1.0f, lowerPetal));
    const glm::vec4 yellow = TexelAt(colours, {320.0f / 512.0f, 1.0f - 344.0f / 512.0f});
    EXPECT_EQ(yellow.a, 1.0f);
    EXPECT_GT(yellow.g, yellow.b);
    // Without a real change since the checkpoint, the comparison after the restore would pass even
    // if restoring did nothing.
    ASSERT_NE(colours.Texels().Texels(), atCheckpoint);

    Click(RestoreButton);
    EXPECT_EQ(colours.Texels().Texels(), atCheckpoint) << "exactly as at the checkpoint";

    Click(ResetButton);
    EXPECT_EQ(TexelAt(foil, {0.5f, 0.5f}).a, 1.0f) << "a fresh foil";
    EXPECT_EQ(TexelAt(colours, {0.5f, 0.715f}).a, 0.0f);
    EXPECT_TRUE(scratch->Brush3D->paintedObjects.empty());

    const long long played = Engine::Time::frameCount();
    // Only the frames still short of 600 are run; if more were already played, the maximum with 0
    // makes it none.
    app->RunFrames(static_cast<int>(std::max(0LL, 600 - played)));
    EXPECT_GE(Engine::Time::frameCount(), 600);
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
}

}  // namespace
