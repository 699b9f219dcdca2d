#pragma once
// What the command line asks of a run of the game.
#include <cstdint>
#include <cstdio>
#include <string>

struct GameOptions {
    bool headless = false;
    bool autoplay = false;
    bool wrongTray = false;   // the bot makes one wrong tray per level
    int levels = -1;          // stop after this many completed levels
    int frames = -1;          // stop after this many frames
    std::string dataDir;
    std::uint64_t seed = 1;
    bool resetProgress = false;
    std::string screenshot;   // PNG written after the last frame
    std::string scene;        // a registered scene instead of the main one
    int width = 540;          // window (and headless screen) size in points
    int height = 960;
    bool listNotifications = false;
    std::string stats;        // frame timings and memory written here as JSON when the run ends
};

// Reads "WxH" (for example "960x540") into width and height; false when the text is not two positive
// whole numbers joined by an x, or the size is beyond 8192 either way.
inline bool ParseWindowSize(const std::string& text, int& width, int& height) {
    int w = 0, h = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &end) != 2) return false;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    width = w;
    height = h;
    return true;
}
