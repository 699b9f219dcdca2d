/*
 * Runs painting jobs through a PaintTool that drives the fixture's BrushTool, and reads the
 * resulting paint and stencil layers texel by texel. A job names a design, a stencil picture and
 * settings; SetPaintData passes them on to the brushes and prepares the layers, after which
 * strokes are made directly on the brush tool. One test uses a camera, a collider and injected
 * pointer input instead, to follow the path from screen position to painted point. The last loads
 * a settings file with an out-of-range value and checks the error it logs.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "PaintFixture.h"
#include "Plinth/DeviceStartup.h"
#include "Trellis/InteractionTool/InteractionTool.h"
#include "Trellis/ScratchAndPaint/PaintTool.h"

namespace {

// Owns the settings, tool data and textures of the current job. PaintData is filled from raw
// pointers taken with get(), so these members have to stay alive for as long as the tool works on
// the job.
class PaintTool : public PaintFixture {
protected:
    void BootWithPaintTool(const std::function<void()>& build = {}) {
        Boot([this, build] {
            // Boot assigns `tool` before it calls this lambda, so the brush tool is ready to be
            // referenced here. The caller's own `build` runs last and can already use paintTool.
            paintTool = Engine::Entity::Create("Paint Tool")->AddComponent<Paint::PaintTool>();
            paintTool->BrushTool.Reset(tool);
            if (build) build();
        });
    }

    // A job on the tool's own settings: the design is the left half of the picture.
    Paint::PaintData Job(bool clean, bool requiresStencil) {
        settings = std::make_unique<Paint::PaintToolSettings>();
        settings->PaintRadius = 0.1f;
        settings->PaintingClean = clean;
        settings->PaintingRequiresStencil = requiresStencil;
        toolData = std::make_unique<Paint::ToolData>();
        toolData->PaintSettings.Reset(settings.get());
        // Texel centres decide the edge: column 15 has u = 15.5 / 32 = 0.484 and is set, column 16
        // has u = 0.516 and is not. The red is written to every texel, and only alpha carries the
        // shape.
        design = MaskTexture("Design", 32, [](glm::vec2 uv) { return uv.x < 0.5f; }, {1, 0, 0});
        // This covers the lower half, since v points up. Together with the left-half design it
        // leaves the top right quarter outside both pictures, which the stencil test relies on.
        stencilPicture = MaskTexture("Stencil", 32, [](glm::vec2 uv) { return uv.y < 0.5f; }, {0, 0, 1});
        Paint::PaintData data;
        data.ToolData.Reset(toolData.get());
        data.PaintTexture.Reset(design.get());
        data.StencilTexture.Reset(stencilPicture.get());
        data.AverageColor = {0.5f, 0.5f, 0.5f, 1.0f};
        return data;
    }

    Paint::PaintTool* paintTool = nullptr;
    std::unique_ptr<Paint::PaintToolSettings> settings;
    std::unique_ptr<Paint::ToolData> toolData;
    std::unique_ptr<Engine::Texture> design, stencilPicture;
};

TEST_F(PaintTool, AJobPaintsOnlyItsDesign) {
    BootWithPaintTool();
    paintTool->SetPaintData(Job(false, false));
    EXPECT_EQ(paintTool->paintToolSettings.Get(), settings.get());
    EXPECT_FLOAT_EQ(tool->PaintBrush->StrokeMaterial().GetFloat("_Radius"), 0.1f);
    // The stroke crosses the design's edge at u = 0.5, and both points checked below lie on its
    // path. The empty texel at 0.65 is therefore due to the design and not to a brush that never
    // got there.
    tool->Paint({0.3f, 0.5f}, {0.7f, 0.5f});
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.35f, 0.5f}), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.65f, 0.5f}).a, 0.0f) << "outside the design";
    EXPECT_TRUE(IsEmpty(*paintTool->GetStencilTexture())) << "the stencil brush paints transparent black";
}

// A clean job starts with the design painted in full (scratch cards erase it).
TEST_F(PaintTool, ACleanJobStartsPainted) {
    BootWithPaintTool();
    paintTool->SetPaintData(Job(true, false));
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.2f, 0.8f}), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.8f, 0.8f}).a, 0.0f);
    // The checkpoint has to be taken before the erase, as RestoreCheckpoint brings back the layer
    // as it was at this call.
    paintTool->MakeCheckpoint();
    tool->Erase({0.2f, 0.8f});
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.2f, 0.8f}).a, 0.0f);
    paintTool->RestoreCheckpoint();
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.2f, 0.8f}).a, 1.0f);
    paintTool->ResetTool();
    // IsEmpty wants colour and alpha at zero, which is stricter than an erase achieves, so a reset
    // has to wipe the layer and not just erase it.
    EXPECT_TRUE(IsEmpty(*paintTool->GetPaintTexture()));
}

// With a stencil: the stencil layer starts as the stencil picture, and strokes outside the design then
// paint it with the job's average colour.
TEST_F(PaintTool, AStencilJobMarksStrokesOutsideTheDesign) {
    BootWithPaintTool();
    paintTool->SetPaintData(Job(false, true));
    // This reference is read again after the second SetPaintData, so the tool has to keep the same
    // stencil layer object from job to job.
    const Paint::LayerTexture& stencil = *paintTool->GetStencilTexture();
    EXPECT_EQ(TexelAt(stencil, {0.8f, 0.2f}), glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(TexelAt(stencil, {0.8f, 0.8f}).a, 0.0f);
    tool->Paint({0.8f, 0.8f});
    EXPECT_EQ(TexelAt(stencil, {0.8f, 0.8f}), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.8f, 0.8f}).a, 0.0f);

    // A new job clears the stencil layer first.
    paintTool->SetPaintData(Job(false, false));
    // Only alpha is checked, because clearing may leave colour behind in texels that no longer
    // show.
    EXPECT_TRUE(ShowsNothing(stencil));
}

// The job is written straight into paintData while the scene is being built, with no call to
// SetPaintData, so the tool has to pick it up by itself when it starts.
TEST_F(PaintTool, AJobSetBeforeTheToolIsMadeIsApplied) {
    Paint::PaintData job = Job(true, false);
    BootWithPaintTool([this, job] { paintTool->paintData = job; });
    EXPECT_EQ(TexelAt(*paintTool->GetPaintTexture(), {0.2f, 0.2f}).a, 1.0f);
}

// Dragged over a textured quad, the interaction tool's hit gives the point painted.
TEST_F(PaintTool, RecordsTheTextureCoordinateUnderTheInteractingTool) {
    Engine::Screen::SetSize(540, 960);
    Marlow::Trellis::InteractionTool::InteractionTool* interaction = nullptr;
    std::unique_ptr<Marlow::Trellis::InteractionTool::InteractionToolBehaviourSettings> behaviour =
        std::make_unique<Marlow::Trellis::InteractionTool::InteractionToolBehaviourSettings>();
    behaviour->movingPlane = Marlow::Trellis::InteractionTool::MovingPlaneType::Camera;
    behaviour->interactionStartDelay = 0.0f;
    Engine::Camera* camera = nullptr;
    Marlow::Plinth::RegisterSafeAreaStartup(*app);
    BootWithPaintTool([&] {
        Engine::Entity* cam = Engine::Entity::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform()->localPosition = {0.0f, 0.0f, -10.0f};
        camera = cam->AddComponent<Engine::Camera>();
        auto mesh = std::make_shared<Engine::Mesh>();
        mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        // Texture coordinates run from 0 to 1 as positions run from -1 to 1, so u = (x + 1) / 2: x
        // = 0.5 gives 0.75 and x = -0.5 gives 0.25.
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        Engine::Entity::Create("Card")->AddComponent<Engine::MeshCollider>()->SetSharedMesh(mesh);
        interaction = Engine::Entity::Create("Interaction")->AddComponent<Marlow::Trellis::InteractionTool::InteractionTool>();
        interaction->useCustomToolBehaviourSettings = true;
        interaction->interactionToolSettings.Reset(behaviour.get());
        paintTool->InteractionTool.Reset(interaction);
    });
    // The two points lie on opposite sides of the quad's diagonal from (-1, -1) to (1, 1), so each
    // hit falls in a different triangle and the interpolation is checked in both.
    const glm::vec2 at(camera->WorldToScreenPoint({0.5f, -0.5f, 0.0f}));
    Engine::Input::InjectPointerDown(at);
    app->RunFrames(2);
    ASSERT_TRUE(interaction->IsInteracting);
    EXPECT_NEAR(paintTool->lastPaintPoint.x, 0.75f, 1e-3f);
    EXPECT_NEAR(paintTool->lastPaintPoint.y, 0.25f, 1e-3f);
    const glm::vec2 next(camera->WorldToScreenPoint({-0.5f, 0.5f, 0.0f}));
    Engine::Input::InjectPointerMove(next);
    app->Step();
    EXPECT_NEAR(paintTool->lastPaintPoint.x, 0.25f, 1e-3f);
    EXPECT_NEAR(paintTool->lastPaintPoint.y, 0.75f, 1e-3f);

    // Disabled, it stops listening.
    paintTool->SetEnabled(false);
    // This goes back to the first point, which would give x = 0.75 if the tool were still
    // listening; the old 0.25 has to remain.
    Engine::Input::InjectPointerMove(at);
    app->Step();
    EXPECT_NEAR(paintTool->lastPaintPoint.x, 0.25f, 1e-3f);
}

TEST(PaintToolSettings, ABrokenFileIsNamedWithWhatIsWrong) {
    Engine::Log::SetEchoToStderr(false);
    TempContent content;
    content.WriteAsset("Data/Scratch and Paint/Tool Paint Settings/Huge",
                       R"({"type": "PaintToolSettings", "PaintRadius": 40, "PaintStepOpacity": 0.5})");
    Engine::LogCapture log;
    Engine::Application app;
    Engine::Resources::SetContentRoot(content.Root());
    EXPECT_FALSE(Engine::Resources::Load<Paint::PaintToolSettings>("Data/Scratch and Paint/Tool Paint Settings/Huge"));
    // One error is expected for the file, and it has to name both the asset and the field, so that
    // whoever edits the content can find the value.
    ASSERT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find("Huge"), std::string::npos) << message;
    EXPECT_NE(message.find("PaintRadius"), std::string::npos) << message;
}

}  // namespace
