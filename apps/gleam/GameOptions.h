#pragma once
// What the command line asks of a run of the game.
#include <cstdint>
#include <string>

struct GameOptions {
    bool headless = false;
    bool autoplay = false;
    int levels = -1;          // stop after this many completed levels
    int frames = -1;          // stop after this many frames
    std::string dataDir;
    std::uint64_t seed = 1;
    bool resetProgress = false;
    std::string screenshot;   // PNG written after the last frame
    std::string scene;        // a registered scene instead of the main one
    bool listNotifications = false;
};
