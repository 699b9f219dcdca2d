#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "../KnownScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"

using namespace Engine;

namespace {

void ExpectColor(const KnownScene::Pixels& p, int x, int y, int r, int g, int b, const char* what) {
    const std::uint8_t* px = p.At(x, y);
    EXPECT_NEAR(px[0], r, 8) << what << " at " << x << "," << y;
    EXPECT_NEAR(px[1], g, 8) << what << " at " << x << "," << y;
    EXPECT_NEAR(px[2], b, 8) << what << " at " << x << "," << y;
}

TEST(WindowSceneTest, TheWindowShowsTheSpriteWhereTheCameraSeesItAndTheUIOnTop) {
    Log::SetEchoToStderr(false);
    Application app;
    WindowOptions options;
    options.width = options.height = 256;
    options.vsync = false;
    options.resizable = false;
    if (!RenderService::Of().OpenWindow(options)) GTEST_SKIP() << "no display to open a window on";
    ASSERT_FALSE(RenderService::Of().Backend().IsHeadless());

    KnownScene::Scene scene;
    app.Step();  // the screen takes the renderer's output size
    const int w = Screen::width(), h = Screen::height();
    ASSERT_EQ(w, h) << "a square window";
    scene.Build(w);
    app.RunFrames(2);

    const std::string path = (std::filesystem::temp_directory_path() / ("gleam-window-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(Screenshot::Save(path));
    auto pixels = KnownScene::ReadPng(path);
    std::filesystem::remove(path);
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, w);
    ASSERT_EQ(pixels->height, h);

    const int q = w / 4;
    ExpectColor(*pixels, 3 * q, 2 * q, 255, 0, 0, "the red sprite right of centre");
    ExpectColor(*pixels, q / 2, 2 * q, 0, 255, 0, "the camera's background");
    ExpectColor(*pixels, q / 2, h - q / 2, 0, 0, 255, "the UI quad at the bottom left");
    ExpectColor(*pixels, 3 * q, h - 5, 0, 255, 0, "background below the sprite");
    // The SVG tile face: cream, not the background.
    const std::uint8_t* face = pixels->At(q, q);
    EXPECT_GT(face[0], 200);
    EXPECT_GT(face[2], 150) << "not green";
}

}  // namespace
