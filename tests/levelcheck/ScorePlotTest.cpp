// The score plot is a PNG of one column per level, its dots at their scores, each day's first level
// ringed green and its last red.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levelcheck/ScorePlot.h"

namespace {

std::uint32_t Pixel(SDL_Surface* surface, int x, int y) {
    std::uint8_t r = 0, g = 0, b = 0;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const std::uint32_t value = *reinterpret_cast<const std::uint32_t*>(row + x * surface->format->BytesPerPixel);
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | b;
}

TEST(ScorePlot, DrawsEachLevelAtItsScoreAndMarksTheDays) {
    std::vector<LevelStats> levels(4);
    const double scores[] = {5.0, 12.0, 4.0, 19.0};
    for (int i = 0; i < 4; ++i) {
        levels[static_cast<std::size_t>(i)].number = i + 1;
        levels[static_cast<std::size_t>(i)].day = i < 2 ? 1 : 2;
        levels[static_cast<std::size_t>(i)].score = scores[i];
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("levelcheck-plot-" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(WriteScorePlot(levels, file, error)) << error;
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    std::filesystem::remove(file);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* plot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(plot, nullptr);
    // 40 points of margin on the left, 16 on the right, 12 per level; 16 above and 32 below 300.
    EXPECT_EQ(plot->w, 40 + 16 + 12 * 4);
    EXPECT_EQ(plot->h, 16 + 300 + 32);
    // The axis runs to 20 (the highest score and one more, to the next 5): a score s sits at y
    // 316 - s * 15. Each level's dot is at its column's middle; its ring (if any) 4 points to the left.
    const auto x = [](int i) { return 40 + 12 * i + 6; };
    const auto y = [](double s) { return 316 - static_cast<int>(s * 15); };
    const std::uint32_t dot = 0x203070, first = 0x20A040, last = 0xD03030;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(plot, x(i), y(scores[i])), dot) << "level " << i + 1;
    EXPECT_EQ(Pixel(plot, x(0) - 4, y(scores[0])), first);
    EXPECT_EQ(Pixel(plot, x(1) - 4, y(scores[1])), last);
    EXPECT_EQ(Pixel(plot, x(2) - 4, y(scores[2])), first);
    EXPECT_EQ(Pixel(plot, x(3) - 4, y(scores[3])), last);
    SDL_FreeSurface(plot);

    EXPECT_FALSE(WriteScorePlot({}, file, error));
    EXPECT_EQ(error, "there is no level to plot");
    EXPECT_FALSE(WriteScorePlot(levels, "/no/such/folder/plot.png", error));
    EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
