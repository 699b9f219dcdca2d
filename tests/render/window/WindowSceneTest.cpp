/*
 * Opens a real SDL window through the render service, runs frames in it and checks the resulting
 * pixels, sizes and icon. A test first constructs the Application, then asks for the window, and
 * skips itself when OpenWindow returns false, so a machine without a display reports skips rather
 * than failures. The scene tests save a screenshot to a temporary PNG named after the process id,
 * read it back and sample points whose colour is known. The trimming test instead draws straight
 * into its own texture with the window's renderer and reads that back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../KnownScene.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/SdlWindowBackend.h"
#include "engine/render/Sprite.h"

using namespace Engine;

namespace {

// Allows 8 steps of difference per channel and ignores alpha. EXPECT rather than ASSERT lets one
// run report every wrong channel and sample point.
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
    // Read only after the first Step, and used instead of the requested 256 for the scene and the
    // sample points, so the test also holds where the output has a different number of pixels than
    // was asked for.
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

    // Samples are given in quarters of the screenshot, with y counted down from the top. At w =
    // 256, q is 64: the sprite is read at (192, 128), the background at (32, 128) and the UI quad
    // at (32, 224).
    const int q = w / 4;
    ExpectColor(*pixels, 3 * q, 2 * q, 255, 0, 0, "the red sprite right of centre");
    ExpectColor(*pixels, q / 2, 2 * q, 0, 255, 0, "the camera's background");
    ExpectColor(*pixels, q / 2, h - q / 2, 0, 0, 255, "the UI quad at the bottom left");
    ExpectColor(*pixels, 3 * q, h - 5, 0, 255, 0, "background below the sprite");
    // The SVG tile face: cream, not the background.
    const std::uint8_t* face = pixels->At(q, q);
    // The background is pure green, with no red or blue, so high red and blue values each rule it
    // out without fixing the artwork's exact colour.
    EXPECT_GT(face[0], 200);
    EXPECT_GT(face[2], 150) << "not green";
}

// F11 switches fullscreen on and off; after each switch the frame covers the window's whole output: the
// screen takes the size the window really has (fullscreen or not, as the window manager decides; Xvfb
// has none, so it refuses), the renderer draws at it (a square in the top right corner of the screen is
// there) and a screenshot is as large as the window.
TEST(WindowSceneTest, TheFrameFollowsTheWindowAfterEveryFullscreenSwitch) {
    Log::SetEchoToStderr(false);
    Application app;
    WindowOptions options;
    options.width = 200;
    options.height = 300;
    options.vsync = false;
    if (!RenderService::Of().OpenWindow(options)) GTEST_SKIP() << "no display to open a window on";
    auto& window = static_cast<SdlWindowBackend&>(RenderService::Of().Backend());
    // Checked once here; the loop below dereferences the result without asking again.
    if (!window.NativeSize()) GTEST_SKIP() << "the windowing system cannot be asked for the window's size";
    KnownScene::Scene scene;
    scene.Build(200);
    // A square in the screen's top right corner, placed from the screen's size every frame.
    RenderService::Of().AddUISource([](UIDrawList& ui) {
        // The size is read inside the callback, so the square moves with the corner when the
        // window changes size. UI coordinates run upwards: the rectangle at h - 40 is at the top,
        // which the screenshot shows in rows 0 to 39.
        const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
        UIQuad q = UIQuad::FromRect(Rect{w - 40, h - 40, 40, 40});
        q.color = Colors::Red;
        ui.AddQuad(q);
    });
    app.RunFrames(2);

    // Two full cycles, even rounds switching on and odd ones off, so a size left over from an
    // earlier switch would show up too.
    for (int round = 0; round < 4; ++round) {
        const std::string what = std::string(round % 2 == 0 ? "F11 on" : "F11 off") + ", round " + std::to_string(round);
        // A made-up key press addressed to this window by its id. SDL copies the event into its
        // queue, so the local variable may go out of scope before a frame handles it.
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.sym = SDLK_F11;
        press.key.windowID = SDL_GetWindowID(window.window());
        SDL_PushEvent(&press);
        // The window manager answers in its own time; frames go on meanwhile.
        app.RunFrames(3 * SdlWindowBackend::SettleFrames);
        const glm::ivec2 real = *window.NativeSize();
        EXPECT_EQ(glm::ivec2(Screen::width(), Screen::height()), real) << what << ": the screen is the window's size";
        EXPECT_EQ(window.OutputSize(), real) << what << ": the renderer draws at the window's size";

        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("gleam-f11-" + std::to_string(::getpid()) + "-" + std::to_string(round) + ".png")).string();
        ASSERT_TRUE(Screenshot::Save(path));
        auto pixels = KnownScene::ReadPng(path);
        // Setting the variable to anything, even an empty string, keeps the pictures for
        // inspection; the round number in the name stops them overwriting each other.
        if (!std::getenv("GLEAM_KEEP_SHOTS")) std::filesystem::remove(path);
        ASSERT_TRUE(pixels);
        EXPECT_EQ(glm::ivec2(pixels->width, pixels->height), real) << what << ": the screenshot's size";
        ExpectColor(*pixels, pixels->width - 10, 10, 255, 0, 0, (what + ": the top right square").c_str());
        ExpectColor(*pixels, pixels->width / 2, pixels->height - 40, 0, 255, 0, (what + ": the camera's background").c_str());
    }
}

TEST(WindowSceneTest, TheWindowTakesTheGamesIconAfterItsFirstFrameAndAMissingIconIsAWarningNamingTheFile) {
    Log::SetEchoToStderr(false);
    Application app;
    WindowOptions options;
    options.width = options.height = 64;
    options.vsync = false;
    options.hidden = true;
    options.iconPath = std::string(GLEAM_CONTENT_DIR) + "/art/icon/gleam.svg";
    if (!RenderService::Of().OpenWindow(options)) GTEST_SKIP() << "no display to open a window on";
    auto* window = dynamic_cast<SdlWindowBackend*>(&RenderService::Of().Backend());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->HasIcon()) << "the first frame does not wait for the icon";
    app.Step();
    EXPECT_TRUE(window->HasIcon()) << "set once the first frame is shown";

    // Starts capturing only after the first icon is in place, so the single entry expected below
    // can come only from the failed SetIcon.
    LogCapture capture;
    EXPECT_FALSE(window->SetIcon("/no/such/icon.svg"));
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_NE(capture.Entries()[0].message.find("/no/such/icon.svg"), std::string::npos)
        << capture.Entries()[0].message;
    EXPECT_TRUE(window->HasIcon()) << "the icon it had stays";
}

// Layered art keeps only its visible part and its triangles are cut to it: turned, scaled and partly
// off the target, it draws with the window's renderer exactly as the whole raster does.
TEST(WindowSceneTest, ArtTrimmedToWhatShowsDrawsAsTheWholeRaster) {
    Log::SetEchoToStderr(false);
    Application app;
    WindowOptions options;
    options.width = options.height = 64;
    options.vsync = false;
    options.hidden = true;
    if (!RenderService::Of().OpenWindow(options)) GTEST_SKIP() << "no display to open a window on";
    SDL_Renderer* renderer = static_cast<SdlWindowBackend&>(RenderService::Of().Backend()).renderer();
    const auto folder = std::filesystem::temp_directory_path() / ("gleam-trim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto layer = folder / "Layer.svg";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the sprite is loaded from it.
    std::ofstream(layer) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">)"
                            R"(<circle cx="200" cy="120" r="30" fill="#ff8000"/>)"
                            R"(<rect x="170" y="150" width="50" height="20" fill="#2040ff" fill-opacity="0.5"/></svg>)";
    auto sprite = Sprite::FromFile(layer.string());

    // Drawing goes to a texture of its own, since the hidden window is only 64 pixels wide.
    constexpr int Side = 128;
    SDL_Texture* target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, Side, Side);
    ASSERT_NE(target, nullptr) << SDL_GetError();
    // Each call builds a new canvas, so the byte count it returns covers one mode only.
    // TrimBorders has to be set before Draw.
    auto draw = [&](bool trim) {
        FontCache fonts;
        SdlCanvas canvas(renderer, fonts, folder / "cache");
        canvas.TrimBorders(trim);
        RenderFrame frame;
        frame.width = frame.height = Side;
        const float turn = 0.35f, scale = 0.7f;
        // Maps a texture coordinate to the target: centred, scaled to 210 pixels, turned by 0.35
        // radians and moved to (40, 50). The corner (0, 0) becomes (-105, -105), then lands near
        // (-22.6, -84.6), well off the target.
        auto at = [&](float u, float v) {
            const glm::vec2 p = (glm::vec2(u, v) - 0.5f) * 300.0f * scale;
            return glm::vec2(40, 50) + glm::vec2(p.x * std::cos(turn) - p.y * std::sin(turn), p.x * std::sin(turn) + p.y * std::cos(turn));
        };
        for (auto [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
            frame.vertices.push_back({at(u, v), 255, 255, 255, 230, {u, v}});
        frame.indices = {0, 1, 2, 0, 2, 3};
        DrawCommand quad;
        quad.texture = sprite.get();
        quad.indexCount = 6;
        quad.drawnTextureSize = {300, 300};
        frame.commands.push_back(quad);
        SDL_SetRenderTarget(renderer, target);
        canvas.Draw(frame);
        std::vector<std::uint8_t> pixels(Side * Side * 4);
        // Reads from the current render target, so it must come before the target is set back to
        // the window.
        EXPECT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), Side * 4), 0) << SDL_GetError();
        SDL_SetRenderTarget(renderer, nullptr);
        return std::pair{pixels, canvas.TextureBytes()};
    };
    const auto [trimmed, trimmedBytes] = draw(true);
    const auto [whole, wholeBytes] = draw(false);
    SDL_DestroyTexture(target);
    std::filesystem::remove_all(folder);
    // The shapes cover x 170 to 230 and y 90 to 170, that is 60 x 80 of 300 x 300, about a
    // nineteenth of the picture; a tenth leaves room for some margin.
    EXPECT_LT(trimmedBytes, wholeBytes / 10);
    // Counts pixels with any red or blue, as two blank pictures would also match. At scale 0.7 the
    // circle covers about 1385 pixels and the rectangle 490, some 1875 in all, hence the bound of
    // 1500.
    int lit = 0;
    for (int i = 0; i < Side * Side; ++i) {
        lit += whole[i * 4] > 0 || whole[i * 4 + 2] > 0;
        for (int k = 0; k < 3; ++k)
            ASSERT_NEAR(trimmed[i * 4 + k], whole[i * 4 + k], 1) << "at " << i % Side << "," << i / Side;
    }
    EXPECT_GT(lit, 1500);
}

}  // namespace
