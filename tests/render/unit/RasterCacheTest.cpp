/*
 * Covers the path from an SVG file to pixels on screen, with the disk cache in between. The early
 * tests store, damage and prune raster files directly. The next go through RasterisePicture, which
 * tries the cache first and writes back what it had to make. The later ones draw through SdlCanvas
 * on an in-memory surface and read colours back, so plainly coloured pictures tell which raster
 * was drawn. Each fixture test has its own temporary folder, and a second canvas on that folder
 * plays the part of a later run.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/PictureRaster.h"
#include "engine/render/RasterCache.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Sprite.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// The drawing is 40 by 20 and filled edge to edge, so a sampled pixel has the fill colour at
// whatever size it is rasterised.
std::string Svg(const char* fill) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill=")") +
           fill + R"("/></svg>)";
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read on the next line. Binary mode keeps raster bytes from being changed by newline translation.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Since 7 shares no factor with 256, the byte pattern repeats only after 256 bytes, or 64 pixels.
// Pixels that come back shifted or swapped therefore do not compare equal by chance.
Image Gradient(int w, int h) {
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
}

class RasterCacheTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The process id and test name keep tests that run at the same time out of each other's
        // files. Whatever an aborted run with the same name left behind is removed first, as tests
        // count the files they find.
        folder = fs::temp_directory_path() / ("gleam-raster-test-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "art");
        picture = (folder / "art" / "Red.svg").string();
        WriteFile(picture, Svg("#ff0000"));
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path cacheFolder() const { return folder / "cache"; }
    // The cache folder may not exist yet, and iterating over a missing folder would throw, so that
    // case gives an empty list.
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        if (fs::exists(cacheFolder()))
            for (const auto& e : fs::directory_iterator(cacheFolder())) files.push_back(e.path());
        return files;
    }

    fs::path folder;
    std::string picture;
};

TEST_F(RasterCacheTest, AStoredRasterIsFoundOnlyUnderItsOwnKey) {
    RasterCache cache(cacheFolder());
    const RasterKey key{"art/A.svg", {16, 8}, 42};
    const Image image = Gradient(16, 8);
    std::string problem;
    ASSERT_TRUE(cache.Store(key, image, problem)) << problem;

    RasterCache::Lookup hit = cache.Load(key);
    ASSERT_TRUE(hit.image);
    EXPECT_EQ(hit.image->rgba, image.rgba);
    EXPECT_TRUE(hit.problem.empty());

    struct Miss {
        const char* name;
        RasterKey key;
    };
    // Each key differs from the stored one in a single part, so a lookup that ignored that part
    // would wrongly hit.
    const Miss misses[] = {
        {"other size", {"art/A.svg", {17, 8}, 42}},
        {"other content", {"art/A.svg", {16, 8}, 43}},
        {"other file", {"art/B.svg", {16, 8}, 42}},
    };
    for (const Miss& m : misses) {
        SCOPED_TRACE(m.name);
        RasterCache::Lookup miss = cache.Load(m.key);
        EXPECT_FALSE(miss.image);
        // An ordinary miss carries no problem text; that is what sets it apart from a damaged
        // file, which is a miss with a message.
        EXPECT_TRUE(miss.problem.empty()) << miss.problem;
    }
    // No temporary file is left beside the raster.
    ASSERT_EQ(CacheFiles().size(), 1u);
    EXPECT_EQ(CacheFiles()[0].extension(), ".raster");
}

// Every kind of damage reads as a miss naming the file, and the file is gone; its pixels never come back.
TEST_F(RasterCacheTest, ADamagedFileIsReportedDeletedAndNeverRead) {
    const RasterKey key{"art/A.svg", {16, 8}, 42};
    // `apply` edits the bytes of a good file in place, and `says` is a piece of the message that
    // this kind of damage must produce, so each check is seen to catch its own case.
    struct Damage {
        const char* name;
        std::function<void(std::string&)> apply;
        const char* says;
    };
    // The cases reach different checks. Flipping one bit five bytes from the end leaves the length
    // right, so only the checksum can notice. The last case sets bytes 8 to 11 to ff ff ff 7f,
    // which is 2147483647 when read as a little-endian 32-bit number.
    const Damage damages[] = {
        {"empty", [](std::string& b) { b.clear(); }, "shorter than its header"},
        {"cut inside the header", [](std::string& b) { b.resize(20); }, "shorter than its header"},
        {"cut inside the pixels", [](std::string& b) { b.resize(b.size() - 100); }, "bytes where its header gives"},
        {"a byte too many", [](std::string& b) { b.push_back('x'); }, "bytes where its header gives"},
        {"a pixel changed", [](std::string& b) { b[b.size() - 5] ^= 0x40; }, "do not match their checksum"},
        {"another format", [](std::string& b) { b[0] = 'P'; }, "not a raster of this game"},
        {"a size out of range", [](std::string& b) { b[8] = '\xff'; b[9] = '\xff'; b[10] = '\xff'; b[11] = '\x7f'; },
         "header out of range"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.name);
        RasterCache cache(cacheFolder());
        std::string problem;
        // The lookup of the previous round deleted the file, so each round stores a good one again
        // before damaging it.
        ASSERT_TRUE(cache.Store(key, Gradient(16, 8), problem));
        const fs::path file = cache.FileFor(key);
        std::string bytes = ReadFile(file);
        d.apply(bytes);
        WriteFile(file, bytes);

        RasterCache::Lookup found = cache.Load(key);
        EXPECT_FALSE(found.image);
        EXPECT_NE(found.problem.find(file.string()), std::string::npos) << found.problem;
        EXPECT_NE(found.problem.find(d.says), std::string::npos) << found.problem;
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST_F(RasterCacheTest, AnSvgIsRasterisedOnceAndReadBackUntilItsContentOrSizeChanges) {
    RasterCache cache(cacheFolder());
    PictureRaster first = RasterisePicture(picture, {40, 20}, &cache);
    ASSERT_TRUE(first.image) << first.error;
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.image->width, 40);
    // The middle of the 40 by 20 raster, well away from edges where smoothing could change the
    // colour.
    const std::uint8_t* red = first.image->Pixel(20, 10);
    EXPECT_EQ(red[0], 255);
    EXPECT_EQ(red[1], 0);

    PictureRaster again = RasterisePicture(picture, {40, 20}, &cache);
    ASSERT_TRUE(again.image);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(again.image->rgba, first.image->rgba);

    // Another size is another key, so this makes a second raster and leaves the 40 by 20 one on
    // disk.
    PictureRaster bigger = RasterisePicture(picture, {80, 40}, &cache);
    ASSERT_TRUE(bigger.image);
    EXPECT_FALSE(bigger.fromCache);
    EXPECT_EQ(bigger.image->width, 80);

    // The new text has the same path and the same length as the old, as both colours are seven
    // characters, so neither of these can reveal the edit. The key has to depend on the content
    // itself.
    WriteFile(picture, Svg("#0000ff"));
    PictureRaster edited = RasterisePicture(picture, {40, 20}, &cache);
    ASSERT_TRUE(edited.image);
    EXPECT_FALSE(edited.fromCache);
    EXPECT_EQ(edited.image->Pixel(20, 10)[2], 255) << "the old red raster was read for the edited picture";
    EXPECT_TRUE(first.warnings.empty() && again.warnings.empty() && edited.warnings.empty());
}

TEST_F(RasterCacheTest, ADamagedCachedRasterIsMadeAgainAndRewritten) {
    RasterCache cache(cacheFolder());
    PictureRaster fresh = RasterisePicture(picture, {40, 20}, &cache);
    ASSERT_EQ(CacheFiles().size(), 1u);
    // The path is kept because the damaged file is replaced under the same name, and the warning
    // must mention it.
    const fs::path file = CacheFiles()[0];
    std::string bytes = ReadFile(file);
    bytes.resize(bytes.size() / 2);  // as a run killed while the disk filled
    WriteFile(file, bytes);

    PictureRaster remade = RasterisePicture(picture, {40, 20}, &cache);
    ASSERT_TRUE(remade.image);
    EXPECT_FALSE(remade.fromCache);
    EXPECT_EQ(remade.image->rgba, fresh.image->rgba);
    ASSERT_EQ(remade.warnings.size(), 1u);
    EXPECT_NE(remade.warnings[0].find(file.string()), std::string::npos);
    // A third call proves the repair reached the disk: it can only be answered from the cache if
    // the remade raster was stored.
    EXPECT_TRUE(RasterisePicture(picture, {40, 20}, &cache).fromCache) << "the good raster was not written back";
}

TEST_F(RasterCacheTest, PruningDeletesTheOldestFilesFirst) {
    RasterCache cache(cacheFolder());
    std::string problem;
    const RasterKey old{"art/Old.svg", {16, 16}, 1}, recent{"art/New.svg", {16, 16}, 2};
    ASSERT_TRUE(cache.Store(old, Gradient(16, 16), problem));
    ASSERT_TRUE(cache.Store(recent, Gradient(16, 16), problem));
    // Two stores in quick succession may get the same timestamp, so the age difference is set by
    // hand instead of left to the clock.
    fs::last_write_time(cache.FileFor(old), fs::last_write_time(cache.FileFor(recent)) - std::chrono::hours(1));
    // Both rasters are 16 by 16 and their paths are equally long, so one file's size stands for
    // either. A limit of two files is met exactly and deletes nothing; a limit of one leaves room
    // for the newer only.
    const std::uintmax_t one = fs::file_size(cache.FileFor(recent));
    EXPECT_EQ(cache.Prune(2 * one), 0);
    EXPECT_EQ(cache.Prune(one), 1);
    EXPECT_FALSE(fs::exists(cache.FileFor(old)));
    EXPECT_TRUE(fs::exists(cache.FileFor(recent)));
}

// Draws `sprite` over the whole of a 40x20 software canvas and returns the middle pixel's red and blue.
struct Drawn {
    int red, blue;
};
// The quad fills the target whatever `scale` is; only the size the canvas is told the texture is
// drawn at changes. On a 40 by 20 target, scale 4 asks for a 160 by 80 raster while the quad still
// covers 40 by 20 pixels. This lets a test change the wanted raster size and sample the same
// middle pixel.
Drawn DrawWhole(SdlCanvas& canvas, SDL_Renderer* renderer, SDL_Surface* target, const Texture& texture, float scale = 1) {
    RenderFrame frame;
    frame.width = target->w;
    frame.height = target->h;
    const float w = static_cast<float>(target->w), h = static_cast<float>(target->h);
    frame.vertices = {{{0, 0}, 255, 255, 255, 255, {0, 0}},
                      {{w, 0}, 255, 255, 255, 255, {1, 0}},
                      {{w, h}, 255, 255, 255, 255, {1, 1}},
                      {{0, h}, 255, 255, 255, 255, {0, 1}}};
    // Two triangles share the corners 0 and 2, so four vertices are enough for the quad.
    frame.indices = {0, 1, 2, 0, 2, 3};
    DrawCommand quad;
    quad.texture = &texture;
    quad.indexCount = 6;
    quad.drawnTextureSize = {w * scale, h * scale};
    frame.commands.push_back(quad);
    canvas.Draw(frame);
    // The renderer may hold draws back in a queue; presenting carries them out, so the surface
    // must not be read before this.
    SDL_RenderPresent(renderer);
    // The pitch is the length of a row in bytes and may include padding, so rows are stepped by it
    // and not by width * 4. RGBA32 puts red at byte 0 and blue at byte 2 on machines of either
    // byte order.
    const auto* p = static_cast<const std::uint8_t*>(target->pixels) + (target->h / 2) * target->pitch + (target->w / 2) * 4;
    return {p[0], p[2]};
}

// Owns a surface and the software renderer that draws into it. Both stay null if creation fails,
// so a test can assert on `renderer` before drawing.
class SoftwareTarget {
public:
    explicit SoftwareTarget(int w = 40, int h = 20) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareTarget() {
        // The renderer goes first because it draws into the surface and must not outlive it.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(RasterCacheTest, TheCanvasDrawsNewPicturesInTheirFirstFrameAndReadsThemBackNextRun) {
    Application app;
    auto sprite = Sprite::FromFile(picture);
    // Declared before the canvases, as is the font cache, so that it is destroyed after them: they
    // work with its renderer until their own end.
    SoftwareTarget target;
    ASSERT_TRUE(target.renderer);
    FontCache fonts;
    {
        // The inner block ends this canvas before the next one starts, so nothing but the files in
        // the cache folder carries over.
        SdlCanvas canvas(target.renderer, fonts, cacheFolder());
        const Drawn drawn = DrawWhole(canvas, target.renderer, target.surface, *sprite);
        EXPECT_EQ(drawn.red, 255) << "the first frame was drawn without its picture";
        EXPECT_EQ(canvas.RastersMade(), 1);
        EXPECT_EQ(canvas.RastersFromCache(), 0);
    }
    // Wipes the red left by the first canvas; without this the next check would pass even if the
    // second canvas drew nothing.
    SDL_FillRect(target.surface, nullptr, 0);
    SdlCanvas next(target.renderer, fonts, cacheFolder());
    EXPECT_EQ(DrawWhole(next, target.renderer, target.surface, *sprite).red, 255);
    EXPECT_EQ(next.RastersFromCache(), 1);
}

// A picture drawn larger keeps its old raster on screen until the new one is made, then takes it.
TEST_F(RasterCacheTest, TheCanvasMakesANewSizeAsideWhileDrawingTheOldOne) {
    Application app;
    auto sprite = Sprite::FromFile(picture);
    SoftwareTarget target;
    FontCache fonts;
    SdlCanvas canvas(target.renderer, fonts, cacheFolder());
    // The first draw settles the picture at 40 by 20, which gives the canvas an old raster to fall
    // back on below.
    DrawWhole(canvas, target.renderer, target.surface, *sprite);
    EXPECT_EQ(canvas.RasterSize(sprite.get()), glm::ivec2(40, 20));
    // Scale 4 is held over several frames while the larger raster is made. Red in each of them
    // shows that no frame went without the picture, whichever raster it used.
    for (int frame = 0; frame < 12; ++frame)
        EXPECT_EQ(DrawWhole(canvas, target.renderer, target.surface, *sprite, 4).red, 255) << "frame " << frame;
    // Workers finish at their own pace, so the size is checked only after this wait; the new
    // raster is then in place without another draw.
    canvas.WaitForRasters();
    EXPECT_EQ(canvas.RasterSize(sprite.get()), glm::ivec2(160, 80));
    EXPECT_EQ(DrawWhole(canvas, target.renderer, target.surface, *sprite, 4).red, 255);
}

// A cache folder that cannot be made (a file stands in its place; root can write anywhere else) is
// named once and the game draws as before.
TEST_F(RasterCacheTest, ACacheThatCannotBeWrittenIsNamedOnceAndEverythingStillDraws) {
    Application app;
    // This file has the very path of the cache folder, so the folder cannot be created there.
    WriteFile(cacheFolder(), "not a folder");
    WriteFile(folder / "art" / "Blue.svg", Svg("#0000ff"));
    auto red = Sprite::FromFile(picture);
    auto blue = Sprite::FromFile((folder / "art" / "Blue.svg").string());
    SoftwareTarget target;
    FontCache fonts;
    LogCapture log;
    SdlCanvas canvas(target.renderer, fonts, cacheFolder());
    EXPECT_EQ(DrawWhole(canvas, target.renderer, target.surface, *red).red, 255);
    // A second picture means a second failed store, which is what makes the count of one warning
    // below meaningful.
    EXPECT_EQ(DrawWhole(canvas, target.renderer, target.surface, *blue).blue, 255);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, cacheFolder().string()), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(RasterCacheTest, TheCanvasNeverDrawsADamagedRaster) {
    Application app;
    auto sprite = Sprite::FromFile(picture);
    {
        // A cached raster whose pixels were changed on disk (blue where red was made).
        RasterCache cache(cacheFolder());
        PictureRaster made = RasterisePicture(picture, {40, 20}, &cache);
        ASSERT_EQ(CacheFiles().size(), 1u);
        std::string bytes = ReadFile(CacheFiles()[0]);
        // The pixels are the tail of the file, so its length minus the 40 * 20 * 4 = 3200 pixel
        // bytes is where they begin.
        const std::size_t pixels = bytes.size() - made.image->rgba.size();
        // Steps a pixel at a time, clearing red and filling blue. Size and header stay valid, so
        // the file would show as blue if its checksum were not compared.
        for (std::size_t i = pixels; i < bytes.size(); i += 4) bytes[i] = 0, bytes[i + 2] = '\xff';
        WriteFile(CacheFiles()[0], bytes);
    }
    SoftwareTarget target;
    FontCache fonts;
    LogCapture log;
    SdlCanvas canvas(target.renderer, fonts, cacheFolder());
    const Drawn drawn = DrawWhole(canvas, target.renderer, target.surface, *sprite);
    // Red can only come from the SVG being rasterised again, since the cached pixels are now blue.
    EXPECT_EQ(drawn.red, 255);
    EXPECT_EQ(drawn.blue, 0);
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "do not match their checksum"), 1);
}

}  // namespace

namespace {

// Past its budget the canvas frees the rasters drawn longest ago, never one the frame draws, and makes a
// freed one again (from the disk cache) when it is drawn again.
TEST_F(RasterCacheTest, TheCanvasKeepsItsRastersWithinItsBudget) {
    Application app;
    WriteFile(folder / "art" / "Blue.svg", Svg("#0000ff"));
    WriteFile(folder / "art" / "Green.svg", Svg("#00ff00"));
    auto red = Sprite::FromFile(picture);
    auto blue = Sprite::FromFile((folder / "art" / "Blue.svg").string());
    auto green = Sprite::FromFile((folder / "art" / "Green.svg").string());
    SoftwareTarget target;
    FontCache fonts;
    SdlCanvas canvas(target.renderer, fonts, cacheFolder());
    // The bytes of one 40 by 20 raster at four bytes a pixel, 3200; the budget of 6400 then holds
    // exactly two of the three pictures.
    const std::size_t one = 40 * 20 * 4;
    canvas.SetTextureBudget(2 * one);

    // Drawing and releasing together make up one frame here. The budget is checked after the
    // release, when the canvas knows which rasters the frame used.
    auto frame = [&](const Sprite& sprite) {
        const Drawn drawn = DrawWhole(canvas, target.renderer, target.surface, sprite);
        canvas.ReleaseUnused();
        return drawn;
    };
    frame(*red);
    frame(*blue);
    EXPECT_EQ(canvas.TextureBytes(), 2 * one);
    frame(*green);  // red was drawn longest ago
    EXPECT_EQ(canvas.TextureBytes(), 2 * one);
    EXPECT_EQ(canvas.RasterSize(red.get()), glm::ivec2(0));
    EXPECT_EQ(canvas.RasterSize(blue.get()), glm::ivec2(40, 20));
    EXPECT_EQ(canvas.RasterSize(green.get()), glm::ivec2(40, 20));

    // The count is taken beforehand so that the check sees this one draw alone: red's return must
    // add exactly one read from disk. It also pushes out blue, by then the one drawn longest ago.
    const int fromCache = canvas.RastersFromCache();
    EXPECT_EQ(frame(*red).red, 255) << "a freed raster was not made again when drawn";
    EXPECT_EQ(canvas.RastersFromCache(), fromCache + 1);
    EXPECT_EQ(canvas.RasterSize(blue.get()), glm::ivec2(0));

    // A budget smaller than what one frame draws keeps that frame's rasters all the same.
    canvas.SetTextureBudget(one / 2);
    EXPECT_EQ(frame(*green).red, 0);
    EXPECT_EQ(canvas.RasterSize(green.get()), glm::ivec2(40, 20));
    EXPECT_EQ(canvas.TextureBytes(), one);
}

}  // namespace

namespace {

// Small pictures share an atlas page and consecutive draws of them go to the renderer as one call; each
// still shows its own picture, edges included.
TEST_F(RasterCacheTest, SmallPicturesShareAnAtlasPageAndDrawInOneCall) {
    Application app;
    WriteFile(folder / "art" / "Blue.svg", Svg("#0000ff"));
    auto red = Sprite::FromFile(picture);
    auto blue = Sprite::FromFile((folder / "art" / "Blue.svg").string());
    SoftwareTarget target;
    FontCache fonts;
    SdlCanvas canvas(target.renderer, fonts, cacheFolder());
    // Set before the first draw, so both pictures are placed on a page from the start.
    canvas.UseAtlas(true);

    // Red on the left third, plain green (no texture) in the middle, blue on the right: a command each.
    RenderFrame frame;
    frame.width = 40;
    frame.height = 20;
    const Texture* thirds[] = {red.get(), nullptr, blue.get()};
    for (int third = 0; third < 3; ++third) {
        // The thirds begin at 0, 13 and 26. Three times 13 is only 39, so the last is stretched to
        // 40 to cover the final column.
        const float x0 = third * 13.0f, x1 = third == 2 ? 40.0f : x0 + 13.0f;
        // Textured quads get white vertices, which leave the picture's colour as it is; the
        // untextured middle one takes its green from the vertices.
        const std::uint8_t r = third == 1 ? 0 : 255, b = third == 1 ? 0 : 255;
        // Indices count from the start of the shared vertex list, so each quad adds its own base:
        // the second uses 4, 5, 6, 4, 6, 7.
        const int base = static_cast<int>(frame.vertices.size());
        frame.vertices.push_back({{x0, 0}, r, 255, b, 255, {0, 0}});
        frame.vertices.push_back({{x1, 0}, r, 255, b, 255, {1, 0}});
        frame.vertices.push_back({{x1, 20}, r, 255, b, 255, {1, 1}});
        frame.vertices.push_back({{x0, 20}, r, 255, b, 255, {0, 1}});
        DrawCommand quad;
        quad.texture = thirds[third];
        quad.firstIndex = static_cast<int>(frame.indices.size());
        quad.indexCount = 6;
        // The quad is about 13 wide, but the raster is asked for at the picture's full 40 by 20.
        quad.drawnTextureSize = {40, 20};
        for (int i : {0, 1, 2, 0, 2, 3}) frame.indices.push_back(base + i);
        frame.commands.push_back(quad);
    }
    canvas.Draw(frame);
    SDL_RenderPresent(target.renderer);
    EXPECT_TRUE(canvas.InAtlas(red.get()));
    EXPECT_TRUE(canvas.InAtlas(blue.get()));
    EXPECT_EQ(canvas.AtlasPages(), 1);
    // Three commands become one call, so the untextured quad between the two pictures does not
    // break the run.
    EXPECT_EQ(canvas.DrawCalls(), 1);
    EXPECT_EQ(canvas.TextureRuns(), 1);
    struct Expected {
        int x;
        std::uint8_t r, g, b;
    };
    // Two samples in each third, placed close to its borders at 13 and 26, would show a
    // neighbour's colour bleeding in from the shared page.
    for (const Expected& e : {Expected{1, 255, 0, 0}, Expected{11, 255, 0, 0}, Expected{14, 0, 255, 0},
                              Expected{25, 0, 255, 0}, Expected{27, 0, 0, 255}, Expected{38, 0, 0, 255}}) {
        SCOPED_TRACE(e.x);
        const auto* p = static_cast<const std::uint8_t*>(target.surface->pixels) + 10 * target.surface->pitch + e.x * 4;
        EXPECT_EQ(p[0], e.r);
        EXPECT_EQ(p[1], e.g);
        EXPECT_EQ(p[2], e.b);
    }

    // Without pages the three are three runs, each its own call; a text between draws of one page ends
    // the run before it and is a run of its own.
    {
        SdlCanvas apart(target.renderer, fonts, cacheFolder());
        apart.UseAtlas(false);
        apart.Draw(frame);
        EXPECT_EQ(apart.TextureRuns(), 3);
        EXPECT_EQ(apart.DrawCalls(), 3);
    }
    RenderFrame split = frame;
    // The commands are now red, red, text, blue. The two reds join into one run, and with the text
    // and blue that makes three.
    split.commands[1].texture = red.get();
    DrawCommand label;
    label.kind = DrawCommand::Text;
    label.text = "A";
    label.rect = {0, 0, 40, 20};
    label.fontSize = 10;
    split.commands.insert(split.commands.begin() + 2, label);
    canvas.Draw(split);
    EXPECT_EQ(canvas.TextureRuns(), 3);
    EXPECT_EQ(canvas.DrawCalls(), 3);

    // Too large for a page: a texture of its own, drawn as before.
    auto large = Sprite::FromFile(picture);
    EXPECT_EQ(DrawWhole(canvas, target.renderer, target.surface, *large, 10).red, 255);
    EXPECT_FALSE(canvas.InAtlas(large.get()));
    // A picture that is gone gives its place back (the page stays for the next ones).
    red.reset();
    canvas.ReleaseUnused();
    EXPECT_EQ(canvas.AtlasPages(), 1);
    EXPECT_EQ(DrawWhole(canvas, target.renderer, target.surface, *blue).blue, 255);
}

// An image of `size` that is transparent but for an opaque rectangle.
Image WithVisibleRect(glm::ivec2 size, glm::ivec2 at, glm::ivec2 visible) {
    Image image{size.x, size.y, std::vector<std::uint8_t>(static_cast<std::size_t>(size.x) * size.y * 4, 0)};
    for (int y = at.y; y < at.y + visible.y; ++y)
        for (int x = at.x; x < at.x + visible.x; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 9);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[3] = 255;
        }
    return image;
}

TEST(TrimTransparentBorder, KeepsWhatShowsWithOneTransparentTexelAround) {
    // `at` and `visible` describe the opaque rectangle that goes in; `keptAt` and `keptSize`
    // describe the part expected to remain.
    struct Case {
        const char* name;
        glm::ivec2 size, at, visible;
        glm::ivec2 keptAt, keptSize;  // keptSize 0: nothing is cut
        bool nothing;
    };
    // A 10 by 5 rectangle at 40, 30 grows by one texel on each side to 12 by 7 at 39, 29. In the
    // corner it can grow only right and up, from 8 by 10 to 9 by 11. The third would keep 92 * 72
    // = 6624 of 8000 texels, a saving of about 17 percent, so it stays whole. An empty picture
    // shrinks to a single texel.
    const Case cases[] = {
        {"in the middle", {100, 80}, {40, 30}, {10, 5}, {39, 29}, {12, 7}, false},
        {"at a corner: no texel beyond the edge", {100, 80}, {0, 70}, {8, 10}, {0, 69}, {9, 11}, false},
        {"saves less than a quarter: kept whole", {100, 80}, {2, 2}, {90, 70}, {0, 0}, {0, 0}, false},
        {"nothing shows", {100, 80}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureRaster raster;
        raster.image = WithVisibleRect(c.size, c.at, c.visible);
        // A copy is needed because trimming replaces the image inside `raster`.
        const Image before = *raster.image;
        TrimTransparentBorder(raster);
        EXPECT_EQ(raster.fullSize, c.size);
        EXPECT_EQ(raster.nothingVisible, c.nothing);
        if (c.keptSize == glm::ivec2(0)) {
            EXPECT_EQ(raster.image->rgba, before.rgba);
            EXPECT_EQ(raster.visibleAt, glm::ivec2(0));
            continue;
        }
        // Must stop the test on a mismatch, since the loops below index the image by the expected
        // size.
        ASSERT_EQ(glm::ivec2(raster.image->width, raster.image->height), c.keptSize);
        if (c.nothing) continue;
        EXPECT_EQ(raster.visibleAt, c.keptAt);
        for (int y = 0; y < c.keptSize.y; ++y)
            for (int x = 0; x < c.keptSize.x; ++x)
                ASSERT_EQ(std::memcmp(raster.image->Pixel(x, y), before.Pixel(c.keptAt.x + x, c.keptAt.y + y), 4), 0);
    }
}

// Art with a wide transparent border keeps only what shows, and draws exactly as the whole raster does
// (here on whole pixels, which SDL's software renderer needs; the window test turns and scales it).
TEST_F(RasterCacheTest, ArtWithATransparentBorderKeepsWhatShowsAndDrawsAsBefore) {
    Application app;
    const fs::path layer = folder / "art" / "Layer.svg";
    WriteFile(layer, R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300">)"
                     R"(<circle cx="200" cy="120" r="30" fill="#ff8000"/><rect x="170" y="150" width="50" height="20" fill="#2040ff" fill-opacity="0.5"/></svg>)");
    auto sprite = Sprite::FromFile(layer.string());
    // Draws the picture 300 by 300 at the origin with a vertex alpha of 230, so blending takes
    // part in the comparison as well.
    auto draw = [&](SdlCanvas& canvas, SoftwareTarget& target, const Texture& texture) {
        RenderFrame frame;
        frame.width = target.surface->w;
        frame.height = target.surface->h;
        const float x0 = 0, y0 = 0;
        for (auto [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
            frame.vertices.push_back({{x0 + u * 300, y0 + v * 300}, 255, 255, 255, 230, {u, v}});
        frame.indices = {0, 1, 2, 0, 2, 3};
        DrawCommand quad;
        quad.texture = &texture;
        quad.indexCount = 6;
        quad.drawnTextureSize = {300, 300};
        frame.commands.push_back(quad);
        canvas.Draw(frame);
        SDL_RenderPresent(target.renderer);
    };
    SoftwareTarget trimmed(300, 300), whole(300, 300);
    FontCache fonts;
    SdlCanvas canvas(trimmed.renderer, fonts, cacheFolder());
    SdlCanvas plain(whole.renderer, fonts, cacheFolder());
    canvas.TrimBorders(true);
    plain.TrimBorders(false);
    draw(canvas, trimmed, *sprite);
    draw(plain, whole, *sprite);
    // The canvas reports the size the raster stands for, not the smaller part it keeps in memory.
    EXPECT_EQ(canvas.RasterSize(sprite.get()), glm::ivec2(300, 300));
    // The whole raster takes 300 * 300 * 4 = 360000 bytes. What shows is 60 by 80, so with one
    // texel around it about 62 * 82 * 4 = 20336 remain, well below a tenth.
    EXPECT_LT(canvas.TextureBytes(), plain.TextureBytes() / 10);
    // SDL's software renderer blits a whole quad but steps through cut triangles its own way, a pixel
    // apart at their edges (the window test compares a turned and scaled draw exactly): what shows is
    // where it was.
    auto lit = [](const SoftwareTarget& target) {
        // Starts inside out, so the first lit pixel sets all four sides. The right and bottom
        // values are the last lit pixels, not one past them.
        glm::ivec4 box{target.surface->w, target.surface->h, -1, -1};
        for (int y = 0; y < target.surface->h; ++y)
            for (int x = 0; x < target.surface->w; ++x) {
                const auto* p = static_cast<const std::uint8_t*>(target.surface->pixels) + y * target.surface->pitch + x * 4;
                // Orange passes by its red. The half transparent blue below the circle has little
                // red and reaches only about 115 in blue, so it needs the second, lower limit.
                // Faint smoothed edges fall under both and do not widen the box.
                if (p[0] < 128 && p[2] < 64) continue;
                box = {std::min(box.x, x), std::min(box.y, y), std::max(box.z, x), std::max(box.w, y)};
            }
        return box;
    };
    const glm::ivec4 kept = lit(trimmed), drawn = lit(whole);
    // The circle spans 170 to 230 across and starts at row 90, and the rectangle ends at row 170,
    // so the last lit pixels are 229 and 169.
    EXPECT_EQ(drawn, glm::ivec4(170, 90, 229, 169));
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(kept[k], drawn[k], 1) << k;

    // Trimmed small enough, it shares a page; a picture with nothing visible draws nothing at all.
    SdlCanvas paged(trimmed.renderer, fonts, cacheFolder());
    paged.UseAtlas(true);
    paged.TrimBorders(true);
    draw(paged, trimmed, *sprite);
    EXPECT_TRUE(paged.InAtlas(sprite.get()));
    const fs::path empty = folder / "art" / "Empty.svg";
    // With no fill the rectangle leaves the raster fully transparent, although the file is valid
    // and has a size.
    WriteFile(empty, R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="300"><rect width="300" height="300" fill="none"/></svg>)");
    auto blank = Sprite::FromFile(empty.string());
    draw(paged, trimmed, *blank);
    EXPECT_EQ(paged.DrawCalls(), 0);
    EXPECT_EQ(paged.TextureRuns(), 0);
}

}  // namespace
