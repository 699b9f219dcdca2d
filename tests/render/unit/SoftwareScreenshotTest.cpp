#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "../KnownScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace {

// Headless, a screenshot is drawn by SDL's software renderer: the same drawing code, no display.
TEST(SoftwareScreenshotTest, HeadlessScreenshotsDrawTheKnownScene) {
    Log::SetEchoToStderr(false);
    Application app;
    Screen::SetSize(200, 200);
    KnownScene::Scene scene;
    scene.Build(200);
    app.Step();
    const std::string path = (std::filesystem::temp_directory_path() / ("gleam-soft-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(Screenshot::Save(path));
    auto p = KnownScene::ReadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 200);
    auto rgb = [&](int x, int y) { return glm::ivec3(p->At(x, y)[0], p->At(x, y)[1], p->At(x, y)[2]); };
    EXPECT_EQ(rgb(150, 100), glm::ivec3(255, 0, 0));
    EXPECT_EQ(rgb(25, 100), glm::ivec3(0, 255, 0));
    EXPECT_EQ(rgb(25, 175), glm::ivec3(0, 0, 255));
    EXPECT_GT(rgb(50, 50).x, 200) << "the SVG tile face";
    EXPECT_GT(rgb(50, 50).z, 150);
}

// A picture far larger than its camera's viewport and hanging off the screen (a zoomed close-up) is cut
// to the viewport: SDL's software renderer read outside the texture for such triangles.
TEST(SoftwareScreenshotTest, PicturesHangingOffAViewportAreCutToIt) {
    Log::SetEchoToStderr(false);
    Application app;
    Screen::SetSize(200, 200);
    RenderService::Of();
    Entity* camEntity = Entity::Create("Close-up Camera");
    camEntity->GetTransform()->SetPosition({0, 0, -10});
    auto* cam = camEntity->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 1.0f;
    cam->rect = Rect{0.0f, 0.5f, 1.0f, 0.5f};  // the top half of the screen
    cam->backgroundColor = Colors::Green;
    Ref<Sprite> face = Resources::Load<Sprite>("art/tiles/TileBack.svg");
    ASSERT_TRUE(face);
    face->pixelsPerUnit = 40.0f;  // over six units wide: far past every edge
    Entity* e = Entity::Create("Face");
    e->GetTransform()->SetPosition({-1.3f, 0.7f, 0});
    e->AddComponent<SpriteRenderer>(face);
    app.Step();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("gleam-cut-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(Screenshot::Save(path));
    auto p = KnownScene::ReadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(p);
    auto rgb = [&](int x, int y) { return glm::ivec3(p->At(x, y)[0], p->At(x, y)[1], p->At(x, y)[2]); };
    EXPECT_NE(rgb(100, 50), glm::ivec3(0, 255, 0)) << "the picture fills the camera's half";
    EXPECT_EQ(rgb(100, 150), glm::ivec3(0, 0, 0)) << "nothing is drawn outside the viewport";
}

TEST(SoftwareScreenshotTest, AnUnwritablePathIsAnErrorNamingIt) {
    Log::SetEchoToStderr(false);
    Application app;
    LogCapture log;
    EXPECT_FALSE(Screenshot::Save("/nonexistent-dir/shot.png"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "/nonexistent-dir/shot.png"), 1);
}

}  // namespace
