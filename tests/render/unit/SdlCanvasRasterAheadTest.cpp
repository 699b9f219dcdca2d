#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

// Asked again before its first draw at a scale far from the one it was asked at (read while a camera
// still moved): its first draw has the raster of the new scale and waits for no other; a near scale, or
// any scale once it was drawn, asks nothing.
TEST_F(SdlCanvasRasterAheadTest, APictureAskedAgainAtAFarScaleBeforeItsFirstDrawIsMadeAtTheNewScale) {
    for (bool finishedFirst : {true, false}) {
        SCOPED_TRACE(finishedFirst ? "the first raster made" : "the first raster still being made");
        Texture picture((folder / "Square.svg").string(), 40, 40);
        const int asked = canvas->RastersAhead();
        canvas->RasterAhead(picture, {1.0f, 1.0f});
        if (finishedFirst) canvas->WaitForRasters();
        canvas->RasterAhead(picture, {1.1f, 1.1f});
        EXPECT_EQ(canvas->RastersAhead() - asked, 1) << "a near scale";
        canvas->RasterAhead(picture, {2.0f, 2.0f});
        EXPECT_EQ(canvas->RastersAhead() - asked, 2);
        canvas->WaitForRastersMade();
        DrawQuad(picture, 80.0f);
        EXPECT_EQ(canvas->LastStages().rastersWaited, 0);
        EXPECT_EQ(canvas->RasterSize(&picture), glm::ivec2(80, 80));
        EXPECT_EQ(RedAt(60, 60), "255,0,0");
        canvas->RasterAhead(picture, {4.0f, 4.0f});
        EXPECT_EQ(canvas->RastersAhead() - asked, 2) << "drawn already";
    }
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

// Pictures made ahead become textures (atlas places here) in the frames before they are drawn, the
// oldest first and no more bytes a frame than the budget, except that each frame takes at least one
// however large it is; their first draw then waits for nothing and uploads nothing.
TEST_F(SdlCanvasRasterAheadTest, PicturesMadeAheadAreResidentBeforeTheirFirstDrawWithinTheUploadBudget) {
    constexpr std::size_t OneRaster = 80 * 80 * 4;
    struct Case {
        const char* name;
        std::size_t budget;
        std::vector<int> residentAfterEachFrame;
    };
    const Case cases[] = {
        {"a budget of two rasters", 2 * OneRaster, {2, 4}},
        {"a budget just short of two", 2 * OneRaster - 1, {1, 2, 3, 4}},
        {"a budget smaller than one raster", 1, {1, 2, 3, 4}},
        {"the default budget", SdlCanvas::DefaultUploadBudget, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        canvas = std::make_unique<SdlCanvas>(renderer, fonts, std::filesystem::path());
        canvas->UseAtlas(true);
        canvas->SetUploadBudget(c.budget);
        std::vector<std::unique_ptr<Texture>> pictures;
        for (int i = 0; i < 4; ++i) {
            pictures.push_back(std::make_unique<Texture>((folder / "Square.svg").string(), 40, 40));
            canvas->RasterAhead(*pictures.back(), {2.0f, 2.0f});
        }
        canvas->WaitForRastersMade();
        for (const auto& picture : pictures) EXPECT_FALSE(canvas->Resident(picture.get()));
        Texture other((folder / "Square.svg").string(), 40, 40);
        DrawQuad(other, 40.0f);  // drawn first, so waited for whatever the budget: not one of those four
        for (std::size_t frame = 0; frame < c.residentAfterEachFrame.size(); ++frame) {
            if (frame > 0) DrawQuad(other, 40.0f);
            int resident = 0;
            for (const auto& picture : pictures) resident += canvas->Resident(picture.get()) ? 1 : 0;
            EXPECT_EQ(resident, c.residentAfterEachFrame[frame]) << "after frame " << frame + 1;
            // Oldest asked first.
            for (int i = 0; i < 4; ++i) EXPECT_EQ(canvas->Resident(pictures[static_cast<std::size_t>(i)].get()), i < resident) << i;
            const SubmitStages& stages = canvas->LastStages();
            EXPECT_GE(stages.rastersTaken, 1);
            if (stages.rastersTaken > 1) {
                EXPECT_LE(static_cast<std::size_t>(stages.rastersTaken) * OneRaster, c.budget);
            }
        }
        for (const auto& picture : pictures) {
            DrawQuad(*picture, 80.0f);
            EXPECT_EQ(canvas->LastStages().rastersWaited, 0);
            EXPECT_EQ(canvas->LastStages().bytesUploaded, 0u);
            EXPECT_EQ(RedAt(40, 40), "255,0,0");
        }
        EXPECT_EQ(canvas->RastersMade(), 5);
    }
}

// A picture drawn before its turn to be uploaded came is drawn with its art in that frame, from the
// raster made ahead (not made again); the one whose turn it was is taken too.
TEST_F(SdlCanvasRasterAheadTest, APictureDrawnBeforeItsUploadTurnIsDrawnWithItsArt) {
    canvas->UseAtlas(true);
    canvas->SetUploadBudget(1);
    Texture first((folder / "Square.svg").string(), 40, 40);
    Texture second((folder / "Square.svg").string(), 40, 40);
    Texture third((folder / "Square.svg").string(), 40, 40);
    for (const Texture* picture : {&first, &second, &third}) canvas->RasterAhead(*picture, {2.0f, 2.0f});
    canvas->WaitForRastersMade();
    DrawQuad(third, 80.0f);
    EXPECT_EQ(RedAt(40, 40), "255,0,0");
    EXPECT_EQ(canvas->LastStages().rastersWaited, 1);
    EXPECT_EQ(canvas->LastStages().rastersTaken, 1);
    EXPECT_TRUE(canvas->Resident(&first));
    EXPECT_FALSE(canvas->Resident(&second));
    EXPECT_EQ(canvas->RasterSize(&third), glm::ivec2(80, 80));
    EXPECT_EQ(canvas->RastersMade(), 2);
    DrawQuad(third, 80.0f);
    EXPECT_TRUE(canvas->Resident(&second));
    EXPECT_EQ(canvas->RastersMade(), 3);
}

// A raster of a texture of its own that is larger than the budget arrives in bands of rows over
// frames, each within the budget, while the picture's old raster is drawn; one drawn for the first time
// while its bands are coming is completed in that frame and drawn with its art.
TEST_F(SdlCanvasRasterAheadTest, ALargeRasterIsUploadedInBandsWithinTheBudget) {
    constexpr std::size_t Row = 80 * 4;  // of the 80 x 80 raster
    canvas->SetUploadBudget(40 * Row);
    Texture picture((folder / "Square.svg").string(), 40, 40);
    DrawQuad(picture, 40.0f);
    ASSERT_EQ(canvas->RasterSize(&picture), glm::ivec2(40, 40));
    for (int frame = 0; frame < 12; ++frame) DrawQuad(picture, 80.0f);  // held at the new size: asked at it
    canvas->WaitForRastersMade();
    std::vector<int> sizes;
    for (int frame = 0; frame < 4; ++frame) {
        DrawQuad(picture, 80.0f);
        EXPECT_EQ(RedAt(60, 60), "255,0,0") << "frame " << frame;
        EXPECT_LE(canvas->LastStages().bytesUploaded, 40 * Row);
        sizes.push_back(canvas->RasterSize(&picture).x);
    }
    // Its texture made (and cleared by the driver) in the first frame, then two bands of 40 rows.
    EXPECT_EQ(sizes, (std::vector<int>{40, 40, 80, 80}));

    Texture ahead((folder / "Square.svg").string(), 40, 40);
    canvas->RasterAhead(ahead, {2.0f, 2.0f});
    canvas->WaitForRastersMade();
    DrawQuad(picture, 80.0f);  // takes the finished raster: its texture is made
    EXPECT_FALSE(canvas->Resident(&ahead));
    const int made = canvas->RastersMade();
    DrawQuad(ahead, 80.0f);
    EXPECT_EQ(RedAt(60, 60), "255,0,0");
    EXPECT_EQ(canvas->RasterSize(&ahead), glm::ivec2(80, 80));
    EXPECT_EQ(canvas->LastStages().bytesUploaded, 80 * Row);
    EXPECT_EQ(canvas->RastersMade(), made);
}

// A new atlas page is made in a frame that uploaded nothing, once no page can open a shelf of the
// tallest size, so the raster that needs it later finds it made.
TEST_F(SdlCanvasRasterAheadTest, TheNextAtlasPageIsMadeInAFrameThatUploadsNothing) {
    canvas->UseAtlas(true);
    auto tile = [](int shade) {
        Image pixels;
        pixels.width = pixels.height = SdlCanvas::AtlasMaxSide;
        pixels.rgba.assign(static_cast<std::size_t>(pixels.width) * pixels.height * 4, static_cast<std::uint8_t>(shade));
        for (std::size_t i = 3; i < pixels.rgba.size(); i += 4) pixels.rgba[i] = 255;
        return pixels;
    };
    Texture first("first", tile(10));
    Texture second("second", tile(20));
    Texture third("third", tile(30));
    DrawQuad(first, 40.0f);  // opens a shelf of the tallest size: the page has no room for another
    ASSERT_TRUE(canvas->InAtlas(&first));
    EXPECT_EQ(canvas->AtlasPages(), 1) << "not made in a frame that uploads";
    DrawQuad(first, 40.0f);
    EXPECT_EQ(canvas->LastStages().pagesMade, 1);
    EXPECT_EQ(canvas->AtlasPages(), 2);
    DrawQuad(first, 40.0f);
    EXPECT_EQ(canvas->AtlasPages(), 2) << "the new page has room: no third";
    DrawQuad(second, 40.0f);  // beside the first, on its shelf
    DrawQuad(third, 40.0f);   // on the page made ahead
    EXPECT_TRUE(canvas->InAtlas(&second));
    EXPECT_TRUE(canvas->InAtlas(&third));
    EXPECT_EQ(canvas->LastStages().pagesMade, 0);
    EXPECT_EQ(canvas->AtlasPages(), 2);
    EXPECT_EQ(RedAt(20, 20), "30,30,30");
}

}  // namespace

// A screen that scales in from 0.6 of its size past it and back, its pictures made ahead at the size it
// ends at: no frame of the opening waits, each draws the one raster made (scaled), and none is made
// again. A picture not made ahead still waits on its first draw, so it is never drawn without its art.
TEST_F(SdlCanvasRasterAheadTest, APictureMadeAheadAtItsShownSizeIsDrawnAtOnceWhileItScalesIn) {
    const float opening[] = {0.6f, 0.7f, 0.85f, 1.0f, 1.06f, 1.03f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    Texture ahead((folder / "Square.svg").string(), 40, 40);
    Texture notAhead((folder / "Square.svg").string(), 40, 40);
    canvas->RasterAhead(ahead, {2.0f, 2.0f});
    canvas->WaitForRastersMade();
    const int made = canvas->RastersMade();
    for (float scale : opening) {
        SCOPED_TRACE("at scale " + std::to_string(scale));
        DrawQuad(ahead, 80.0f * scale);
        EXPECT_EQ(canvas->LastStages().rastersWaited, 0);
        EXPECT_EQ(RedAt(20, 20), "255,0,0");
        EXPECT_EQ(canvas->RasterSize(&ahead), glm::ivec2(80, 80));
    }
    canvas->WaitForRasters();
    EXPECT_EQ(canvas->RastersMade() - made, 1) << "made once";

    DrawQuad(notAhead, 48.0f);
    EXPECT_EQ(canvas->LastStages().rastersWaited, 1);
    EXPECT_EQ(canvas->RasterSize(&notAhead), glm::ivec2(48, 48));
    EXPECT_EQ(RedAt(20, 20), "255,0,0");
}
