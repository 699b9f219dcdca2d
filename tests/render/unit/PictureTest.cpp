/*
 * Checks how picture files become sized assets. The first tests hand header text or bytes straight
 * to the size readers, which throw std::runtime_error when they find no usable size. The fixture
 * tests go through Resources::Load instead, where a bad file gives a null reference and one logged
 * error naming it. Those need a live Application and registered loaders, which the fixture has
 * ready before each test body. The last test cuts a sprite from a texture built in memory and
 * checks its arithmetic.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ImageSize.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Sprite.h"

using namespace Engine;

namespace {

struct SvgCase {
    const char* name;
    const char* text;
    int width, height;
};

TEST(ImageSizeTest, SvgSizeComesFromTheRootElement) {
    // With only one length given, the other follows the viewBox: 300 wide at 600 by 900 gives 300
    // * 900 / 600 = 450. Units convert at 96 pixels an inch, so 72pt and 1in both give 96.
    const SvgCase cases[] = {
        {"width and height", R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="128">)", 256, 128},
        {"viewBox only", R"(<svg viewBox="0 0 600 900">)", 600, 900},
        {"viewBox with commas", R"(<svg viewBox="0,0,64,32">)", 64, 32},
        {"width and viewBox aspect", R"(<svg width="300" viewBox="0 0 600 900">)", 300, 450},
        {"units", R"(<svg width="72pt" height="1in">)", 96, 96},
        {"percent falls back to viewBox", R"(<svg width="100%" height="100%" viewBox="0 0 40 20">)", 40, 20},
        {"prolog and comment first", "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n<svg\n width='10' height='20'>", 10, 20},
        {"attribute names are whole words", R"(<svg stroke-width="9" data-height="3" width="5" height="6">)", 5, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSize s = ReadSvgSize(c.text, "t.svg");
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height);
    }
}

TEST(ImageSizeTest, SvgWithoutSizeOrRootIsAnErrorNamingTheFile) {
    // The last text breaks off inside the tag and gives no height, so a width alone, without a
    // viewBox, must fail too.
    for (const char* text : {"<svg>", "<html></html>", "<svg width=\"10\""}) {
        SCOPED_TRACE(text);
        try {
            ReadSvgSize(text, "art/Bad.svg");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("art/Bad.svg"), std::string::npos) << e.what();
        }
    }
}

// Builds the first 29 bytes of a PNG: signature, chunk length 13, chunk name, two big-endian sizes
// and five zero bytes. The explicit length 4 is needed because a plain literal would end at its
// first zero byte.
std::string PngHeader(unsigned w, unsigned h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (unsigned v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string(5, '\0');
    return s;
}

TEST(ImageSizeTest, PngSizeComesFromIhdr) {
    // 70000 is 0x11170, which does not fit in 16 bits, so a reader that drops the upper bytes
    // fails here.
    ImageSize s = ReadPngSize(PngHeader(300, 70000), "x.png");
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 70000);
    // At 30 bytes this text is longer than a built header, so being too short cannot be why it is
    // refused.
    EXPECT_THROW(ReadPngSize("GIF89a-not-a-png-at-all-really", "x.png"), std::runtime_error);
    EXPECT_THROW(ReadPngSize(PngHeader(0, 5), "x.png"), std::runtime_error);
    EXPECT_THROW(ReadImageSize("/nonexistent/dir/pic.png"), std::runtime_error);
}

class PictureAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        RegisterRenderAssetLoaders();
    }
    Application app;
};

TEST_F(PictureAssetTest, APictureLoadsOnceAsSpriteAndTexture) {
    Ref<Sprite> wax = Resources::Load<Sprite>("art/tiles/Wax.svg");
    ASSERT_TRUE(wax);
    EXPECT_EQ(wax->width(), 256);
    EXPECT_EQ(wax->height(), 256);
    EXPECT_TRUE(wax->isVector());
    EXPECT_EQ(wax->GetName(), "Wax");
    // 256 pixels at 100 pixels to a unit.
    EXPECT_FLOAT_EQ(wax->size().x, 2.56f);
    EXPECT_EQ(wax->texture(), wax.Get());
    Ref<Texture> asTexture = Resources::Load<Texture>("art/tiles/Wax.svg");
    EXPECT_EQ(asTexture.Get(), static_cast<Texture*>(wax.Get())) << "one instance per path";
}

TEST_F(PictureAssetTest, MissingAndBrokenPicturesGiveNullAndAnErrorNamingTheFile) {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Sprite>("art/tiles/NoSuchTile.svg"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "NoSuchTile.svg"), 1);

    auto dir = std::filesystem::temp_directory_path() / ("gleam-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "art");
    std::ofstream(dir / "art" / "Broken.svg") << "<svg fill=\"red\"></svg>";
    std::ofstream(dir / "art" / "Broken.png") << "not a png";
    Resources::SetContentRoot(dir);
    EXPECT_FALSE(Resources::Load<Sprite>("art/Broken.svg"));
    EXPECT_FALSE(Resources::Load<Texture>("art/Broken.png"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Broken.svg"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Broken.png"), 1);
    std::filesystem::remove_all(dir);
}

TEST_F(PictureAssetTest, PixelsAreDecodedOnlyWhenAsked) {
    Ref<Sprite> column = Resources::Load<Sprite>("art/tiles/Column.svg");
    ASSERT_TRUE(column);
    auto image = column->ReadPixels();
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 96);
    column->isReadable = false;
    EXPECT_FALSE(column->ReadPixels().has_value());
}

TEST(SpriteTest, ACutSpriteDrawsItsSourceTexture) {
    Application app;
    Texture sheet("Sheet", Image{200, 100, std::vector<std::uint8_t>(200 * 100 * 4, 0)});
    // The cut starts at 50 of 200 pixels and spans 100, giving 0.25 and 0.5; 50 of 100 rows give
    // 0.5. At 50 pixels to a unit it measures 2 by 1.
    auto cut = Sprite::Create(Ref<Texture>(&sheet), Rect{50, 0, 100, 50}, {0, 0}, 50.0f);
    EXPECT_EQ(cut->texture(), &sheet);
    Rect uv = cut->uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.width, 0.5f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
    EXPECT_FLOAT_EQ(cut->size().x, 2.0f);
    EXPECT_FLOAT_EQ(cut->size().y, 1.0f);
}

}  // namespace
