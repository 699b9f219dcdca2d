/*
 * Draws the levels' scores as a line chart and saves it as a PNG. Canvas owns the pixels and
 * builds lines and digits out of filled rectangles, while WriteScorePlot fixes the scale and maps
 * level index and score to pixels. Nothing is blended, so the drawing order is the layering:
 * background, day bands, axis, connecting lines, then dots.
 */
#include "tools/levelcheck/ScorePlot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

// Digits 0-9 as 3 x 5 bitmaps, one row of three bits per entry, top row first.
constexpr std::uint8_t Digits[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

// Owns one 32-bit surface, freed with the canvas. Creating it can fail, so test the canvas before
// drawing: Fill reads the surface's format, and the other drawing methods go through Fill.
class Canvas {
public:
    Canvas(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface) {}

    explicit operator bool() const { return surface != nullptr; }
    SDL_Surface* Surface() const { return surface.get(); }

    // `rgb` is 0xRRGGBB, mapped to an opaque pixel. SDL clips the rectangle to the surface, so
    // shapes may reach over the edge.
    void Fill(int x, int y, int w, int h, std::uint32_t rgb) {
        SDL_Rect rect{x, y, w, h};
        SDL_FillRect(surface.get(), &rect, SDL_MapRGB(surface->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF));
    }

    // A line `thickness` pixels wide (Bresenham, with a square brush).
    void Line(int x0, int y0, int x1, int y1, int thickness, std::uint32_t rgb) {
        // dy is kept negative so that one error term serves both axes and all directions. From (0,
        // 0) to (2, 1), err starts at 2 - 1 = 1 and the brush lands on (0, 0), (1, 1) and (2, 1).
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            Fill(x0 - thickness / 2, y0 - thickness / 2, thickness, thickness, rgb);
            if (x0 == x1 && y0 == y1) break;
            // Both tests use this one value, taken before err changes, so a single pass can step
            // in x and y together for a diagonal move.
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }

    // A whole number in the digit font, `scale` pixels per dot, its right edge at x when `alignRight`.
    void Number(int value, int x, int y, int scale, bool alignRight, std::uint32_t rgb) {
        const std::string text = std::to_string(value);
        // Each digit takes 3 dots plus a gap of 1, and the last gap is dropped: "25" at scale 2 is
        // 2 * 8 - 2 = 14 pixels wide.
        const int width = static_cast<int>(text.size()) * 4 * scale - scale;
        // Without `alignRight` the number is centred on x.
        int left = alignRight ? x - width : x - width / 2;
        for (char c : text) {
            if (c >= '0' && c <= '9')
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 3; ++col)
                        if (Digits[c - '0'][row] >> (2 - col) & 1)
                            Fill(left + col * scale, y + row * scale, scale, scale, rgb);
            left += 4 * scale;
        }
    }

private:
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface;
};

}  // namespace

bool WriteScorePlot(const std::vector<LevelStats>& levels, const std::filesystem::path& file, std::string& error) {
    if (levels.empty()) {
        error = "there is no level to plot";
        return false;
    }
    constexpr int Left = 40, Right = 16, Top = 16, Bottom = 32, Step = 12, PlotHeight = 300;
    const int count = static_cast<int>(levels.size());
    const int width = Left + Right + Step * count;
    const int height = Top + PlotHeight + Bottom;
    // Starting from 5 keeps the axis from shrinking to nothing when all scores are low; after the
    // rounding below it reaches at least 10.
    double top = 5.0;
    for (const LevelStats& level : levels) top = std::max(top, level.score);
    // Rounds up to a multiple of 5 at least one point above the best score: 12.3 gives 15, but
    // 14.5 gives 20. The marks below rely on that multiple, so the last one falls on the upper
    // edge of the plot.
    top = std::ceil((top + 1.0) / 5.0) * 5.0;  // room above the highest dot

    Canvas canvas(width, height);
    if (!canvas) {
        error = SDL_GetError();
        return false;
    }
    canvas.Fill(0, 0, width, height, 0xFFFFFF);
    // The middle of the level's 12-pixel step: 46 for the first level, 58 for the second.
    const auto xOf = [&](int i) { return Left + Step * i + Step / 2; };
    // Pixel rows grow downwards, so the height is subtracted from the base line at 316. With top
    // at 15, a score of 12.3 is 246 pixels high and lands on row 70.
    const auto yOf = [&](double score) {
        return Top + PlotHeight - static_cast<int>(std::lround(score / top * PlotHeight));
    };
    // Days as bands.
    for (int i = 0; i < count; ++i)
        if (levels[static_cast<std::size_t>(i)].day % 2 == 0)
            canvas.Fill(Left + Step * i, Top, Step, PlotHeight, 0xEEF0F6);
    // The score axis, marked every 5.
    for (int mark = 0; mark <= static_cast<int>(top); mark += 5) {
        const int y = yOf(mark);
        canvas.Fill(Left, y, width - Left - Right, 1, mark == 0 ? 0x404040 : 0xC8C8D0);
        // Digits at scale 2 are 10 pixels high, so starting 5 above the line centres them on it.
        canvas.Number(mark, Left - 6, y - 5, 2, true, 0x404040);
    }
    canvas.Fill(Left, Top, 1, PlotHeight, 0x404040);
    // Level numbers: the first, then every tenth.
    for (int i = 0; i < count; ++i) {
        // The level's own number is used, not its index, because levels that did not load have no
        // entry and the two can drift apart.
        const int number = levels[static_cast<std::size_t>(i)].number;
        if (number != 1 && number % 10 != 0) continue;
        canvas.Fill(xOf(i), Top + PlotHeight, 1, 4, 0x404040);
        canvas.Number(number, xOf(i), Top + PlotHeight + 8, 2, false, 0x404040);
    }
    // Starts at 1 because each line joins a level to the one before it; a single level gets a dot
    // and no line.
    for (int i = 1; i < count; ++i)
        canvas.Line(xOf(i - 1), yOf(levels[static_cast<std::size_t>(i - 1)].score), xOf(i),
                    yOf(levels[static_cast<std::size_t>(i)].score), 2, 0x5060A0);
    for (int i = 0; i < count; ++i) {
        const LevelStats& level = levels[static_cast<std::size_t>(i)];
        // A day's ends are found by comparing neighbours, so the levels of a day must stand
        // together in the list.
        const bool first = i == 0 || levels[static_cast<std::size_t>(i - 1)].day != level.day;
        const bool last = i + 1 == count || levels[static_cast<std::size_t>(i + 1)].day != level.day;
        const int x = xOf(i), y = yOf(level.score);
        // The larger square goes under the dot and shows as a 2-pixel frame, green for a day's
        // first level and red for its last. A day with one level is both, and gets green.
        if (first || last) canvas.Fill(x - 4, y - 4, 9, 9, first ? 0x20A040 : 0xD03030);
        canvas.Fill(x - 2, y - 2, 5, 5, 0x203070);
    }
    if (IMG_SavePNG(canvas.Surface(), file.string().c_str()) != 0) {
        error = "cannot be written: " + std::string(IMG_GetError());
        return false;
    }
    return true;
}
