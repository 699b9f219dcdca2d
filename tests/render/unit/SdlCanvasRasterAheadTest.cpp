#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {

constexpr const char* Square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40">
<rect x="0" y="0" width="40" height="40" fill="#ff0000"/></svg>)";

// A canvas on SDL's software renderer, with no disk cache, so every raster is made by the workers.
class SdlCanvasRasterAheadTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        folder = std::filesystem::temp_directory_path() / ("raster-ahead-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "Square.svg") << Square;
        target = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
        canvas = std::make_unique<SdlCanvas>(renderer, fonts, std::filesystem::path());
    }
    void TearDown() override {
        canvas.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
        std::filesystem::remove_all(folder);
    }

    // One quad of the texture drawn at `drawn` pixels.
    void DrawQuad(const Texture& texture, float drawn) {
        RenderFrame frame;
        frame.width = frame.height = 200;
        frame.vertices = {{{0, 0}, 255, 255, 255, 255, {0, 0}},
                          {{drawn, 0}, 255, 255, 255, 255, {1, 0}},
                          {{drawn, drawn}, 255, 255, 255, 255, {1, 1}},
                          {{0, drawn}, 255, 255, 255, 255, {0, 1}}};
        frame.indices = {0, 1, 2, 0, 2, 3};
        DrawCommand quad;
        quad.texture = &texture;
        quad.indexCount = 6;
        quad.drawnTextureSize = {drawn, drawn};
        frame.commands.push_back(quad);
        canvas->Draw(frame);
    }

    std::string RedAt(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch + x * 4;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    }

    Application app;
    std::filesystem::path folder;
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    FontCache fonts;
    std::unique_ptr<SdlCanvas> canvas;
};

// Made ahead at the scale asked, finished or not when first drawn: that draw has its art and makes it
// no second time.
TEST_F(SdlCanvasRasterAheadTest, APictureAskedForAheadIsNotMadeAgainOnItsFirstDraw) {
    for (bool finishedFirst : {true, false}) {
        SCOPED_TRACE(finishedFirst ? "finished before the draw" : "still being made at the draw");
        Texture picture((folder / "Square.svg").string(), 40, 40);
        const int before = canvas->RastersMade();
        canvas->RasterAhead(picture, {2.0f, 2.0f});
        canvas->RasterAhead(picture, {2.0f, 2.0f});  // asked twice: made once
        if (finishedFirst) {
            canvas->WaitForRasters();
            EXPECT_EQ(canvas->RasterSize(&picture), glm::ivec2(80, 80));
        }
        DrawQuad(picture, 80.0f);
        EXPECT_EQ(canvas->RastersMade() - before, 1);
        EXPECT_EQ(canvas->RasterSize(&picture), glm::ivec2(80, 80));
        EXPECT_EQ(RedAt(40, 40), "255,0,0");
        EXPECT_EQ(canvas->RasterScale(picture), glm::vec2(2.0f, 2.0f));
    }
    EXPECT_EQ(canvas->RastersAhead(), 2);
}

// Without a known scale nothing is asked; a drawn picture is not asked again.
TEST_F(SdlCanvasRasterAheadTest, NothingIsAskedWithoutAScaleOrForAPictureDrawnAlready) {
    Texture picture((folder / "Square.svg").string(), 40, 40);
    canvas->RasterAhead(picture, {0.0f, 0.0f});
    EXPECT_EQ(canvas->RastersAhead(), 0);
    EXPECT_EQ(canvas->RasterScale(picture), glm::vec2(0.0f));
    DrawQuad(picture, 40.0f);
    canvas->RasterAhead(picture, {3.0f, 3.0f});
    EXPECT_EQ(canvas->RastersAhead(), 0);
    EXPECT_EQ(canvas->RasterSize(&picture), glm::ivec2(40, 40));
}

// A picture that cannot be made, asked for ahead: reported once, naming the file; frames go on.
TEST_F(SdlCanvasRasterAheadTest, APictureAskedForAheadThatFailsIsReportedOnce) {
    LogCapture log;
    Texture missing((folder / "Missing.svg").string(), 40, 40);
    Texture fine((folder / "Square.svg").string(), 40, 40);
    canvas->RasterAhead(missing, {1.0f, 1.0f});
    for (int frame = 0; frame < 3; ++frame) DrawQuad(missing, 40.0f);
    DrawQuad(fine, 40.0f);
    EXPECT_EQ(RedAt(20, 20), "255,0,0");
    int errors = 0;
    for (const LogEntry& entry : log.Entries())
        if (entry.level == LogLevel::Error) {
            ++errors;
            EXPECT_NE(entry.message.find("Missing.svg"), std::string::npos) << entry.message;
        }
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(canvas->RasterSize(&missing), glm::ivec2(0, 0));
}

}  // namespace
