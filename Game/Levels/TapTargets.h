#pragma once
// TapTargets: how large one tile's tap area is on the screens the game is laid out for, worked out by
// the board cameras' own framing (CameraLayout), so the level checker measures what the player gets.
//
// A tap anywhere on a column takes its top tile, and a column's tap area is one tile scale wide and one
// tile spacing tall per tile, so a column's last tile has the smallest area: TileScale.x across (no more
// than the distance between columns, where neighbouring areas would overlap) and DistanceBetweenTiles
// up. The board is seen at its default framing while it is played (the zoom after a match comes closer).
//
// Screen sizes are in points, the units of the game's --size and of the headless screen.
#include <array>
#include <string>

#include <glm/glm.hpp>

class TilesSettings;

struct TapArea {
    float width = 0.0f;  // points
    float height = 0.0f;
};

class TapTargets {
public:
    TapTargets() = delete;

    // The usual smallest touch target of a phone's guidelines.
    static constexpr float MinPoints = 44.0f;
    // The screens the game's layout is made for: a small and a common phone, a large one, and a
    // landscape window.
    static constexpr std::array<glm::ivec2, 4> Screens{
        {glm::ivec2(360, 640), glm::ivec2(540, 960), glm::ivec2(1440, 2560), glm::ivec2(960, 540)}};

    // One tile's tap area on a board of grid.x columns and grid.y rows, on a screen of this size.
    static TapArea TileTapArea(const TilesSettings& settings, glm::ivec2 grid, glm::ivec2 screen);
    // Why the board's tiles are too small to tap on some screen of Screens ("at 360x640 a tile's tap area
    // is 42.8 x 42.8 points, under 44"), or empty when they are large enough on all of them.
    static std::string WhyTooSmall(const TilesSettings& settings, glm::ivec2 grid);
};
