#pragma once
// LayoutPlayability: whether a level's board can be finished with a tray of `capacity` slots. The tray
// judges only when full, so every kind must come in whole trays; and since the game has no losing and
// no restart, some order of taps must clear the board (found as the bot finds it).
#include <cstddef>
#include <string>

#include "Game/Tiles/TilesData.h"

class LayoutPlayability {
public:
    LayoutPlayability() = delete;

    // Why the board cannot be won ("its board has no tiles", "it cannot be won: ..."), or empty when it can.
    static std::string WhyNot(const TilesData& layout, std::size_t capacity);
};
