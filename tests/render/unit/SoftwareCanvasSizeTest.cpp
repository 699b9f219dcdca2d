#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SdlCanvas.h"
#include "engine/render/Texture.h"

using namespace Engine;

namespace {

// A screen size that screenshots are taken at, and the size of a picture drawn across the whole of it.
struct SizeCase {
    int width, height, picture;
};

void PrintTo(const SizeCase& size, std::ostream* os) {
    *os << size.width << "x" << size.height << " with a " << size.picture << "-pixel picture";
}

std::string Name(const testing::TestParamInfo<SizeCase>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Left half red, right half blue.
Image HalfAndHalf(int size) {
    Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::uint8_t* p = image.Pixel(x, y);
            const bool left = x < size / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    return image;
}

class SoftwareCanvasSizeTest : public testing::TestWithParam<SizeCase> {};

// SDL's software renderer overflowed inside a screen-filling triangle once its area times the picture's
// size passed 2^28 (1000 x 1000 with a 1024-pixel picture), and read far outside the picture.
TEST_P(SoftwareCanvasSizeTest, AFullScreenPictureIsDrawnWhole) {
    const SizeCase size = GetParam();
    Log::SetEchoToStderr(false);
    Application app;
    Texture texture("Half and half", HalfAndHalf(size.picture));

    RenderFrame frame;
    frame.width = size.width;
    frame.height = size.height;
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    // A little tilted and past every edge, as a zoomed picture is: cut to the screen, not a rectangle.
    frame.vertices = {{{-20, -10}, 255, 255, 255, 255, {0, 0}},
                      {{w + 10, -20}, 255, 255, 255, 255, {1, 0}},
                      {{w + 20, h + 10}, 255, 255, 255, 255, {1, 1}},
                      {{-10, h + 20}, 255, 255, 255, 255, {0, 1}}};
    frame.indices = {0, 1, 2, 0, 2, 3};
    DrawCommand quad;
    quad.texture = &texture;
    quad.indexCount = 6;
    quad.drawnTextureSize = {w, h};
    frame.commands.push_back(quad);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        FontCache fonts;
        SdlCanvas canvas(renderer, fonts);
        canvas.Draw(frame);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);

    auto at = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(target->pixels) + static_cast<std::ptrdiff_t>(y) * target->pitch + x * 4;
        return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    };
    const int right = size.width - 2, bottom = size.height - 2;
    EXPECT_EQ(at(1, 1), "255,0,0");
    EXPECT_EQ(at(1, bottom), "255,0,0");
    EXPECT_EQ(at(size.width / 4, size.height / 2), "255,0,0");
    EXPECT_EQ(at(right, 1), "0,0,255");
    EXPECT_EQ(at(right, bottom), "0,0,255");
    EXPECT_EQ(at(size.width * 3 / 4, size.height / 2), "0,0,255");
    SDL_FreeSurface(target);
}

// The largest size --size accepts draws with a small picture, which still overflowed there.
INSTANTIATE_TEST_SUITE_P(ScreenSizes, SoftwareCanvasSizeTest,
                         testing::Values(SizeCase{540, 960, 1024}, SizeCase{1000, 1000, 1024}, SizeCase{1080, 1920, 1481},
                                         SizeCase{1000, 1500, 1024}, SizeCase{1500, 1000, 1024},
                                         SizeCase{2560, 1440, 2048}, SizeCase{8192, 8192, 64}),
                         Name);

}  // namespace
