/*
 * Works out a tile's tap area by framing the board as the default camera does and scaling world
 * units to screen points. The check repeats this for each listed screen and reports the first one
 * where either side falls short.
 */
#include "Game/Levels/TapTargets.h"

#include <algorithm>
#include <cstdio>

#include "Game/Cameras/CameraLayout.h"
#include "Game/Tiles/TilesSettings.h"

TapArea TapTargets::TileTapArea(const TilesSettings& settings, glm::ivec2 grid, glm::ivec2 screen) {
    const float columnSpacing = settings.DistanceBetweenColumns();
    const float tileSpacing = settings.DistanceBetweenTiles();
    const CameraLayout::Framing framing =
        CameraLayout::DefaultBoardFraming(grid.x, grid.y, columnSpacing, tileSpacing, CameraLayout::DefaultTrayCenter,
                                          CameraLayout::DefaultTrayHalfExtents);
    const float unit = CameraLayout::BoardUnitOnScreen(framing.halfExtents, screen);
    float across = settings.TileScale().x;
    // Neighbouring columns share the space between them: a tile 1.2 wide with columns 1.0 apart
    // counts as 1.0. A single column has no neighbour and keeps its full width.
    if (grid.x > 1) across = std::min(across, columnSpacing);
    // A negative setting gives an area of zero, which then fails the size check.
    return {std::max(across, 0.0f) * unit, std::max(tileSpacing, 0.0f) * unit};
}

std::string TapTargets::WhyTooSmall(const TilesSettings& settings, glm::ivec2 grid) {
    for (const glm::ivec2 screen : Screens) {
        const TapArea area = TileTapArea(settings, grid, screen);
        // Both sides must reach the minimum; a tile exactly 44 points wide and high passes.
        if (area.width >= MinPoints && area.height >= MinPoints) continue;
        char text[160];
        std::snprintf(text, sizeof text, "at %dx%d a tile's tap area is %.1f x %.1f points, under %.0f", screen.x,
                      screen.y, static_cast<double>(area.width), static_cast<double>(area.height),
                      static_cast<double>(MinPoints));
        return text;
    }
    return {};
}
