#pragma once
// GameOptions: what the command line asks of a run of the game, and the parser that reads them.
//
//   auto parsed = ParseGameOptions(argc, argv);
//   if (auto* exit = std::get_if<CommandLineExit>(&parsed)) { print exit->text; return exit->status; }
//   const GameOptions& options = std::get<GameOptions>(parsed);
//
// Parsing touches nothing outside itself (no files, no globals), so it can be tested and fuzzed on its own.
// Every number is range-checked and every name must be non-empty; options work before and after the
// `notifications` subcommand.
#include <cstdint>
#include <string>
#include <variant>

struct GameOptions {
    bool headless = false;
    bool autoplay = false;
    bool wrongTray = false;  // the bot makes one wrong tray per level
    int levels = -1;         // stop after this many completed levels; -1: not given
    int frames = -1;         // stop after this many frames; -1: not given
    std::string dataDir;     // empty: the default data folder
    std::uint64_t seed = 1;
    bool resetProgress = false;
    std::string screenshot;   // PNG written at the end of the run
    std::string scene;        // a registered scene instead of the main one
    int width = 540;          // window (and headless screen) size in points
    int height = 960;
    bool listNotifications = false;
    std::string stats;       // frame timings and memory written here as JSON when the run ends
};

// How a command line that does not start the game ends: --help and --version exit 0 with their text for
// stdout; a refused command line exits 2 with its message for stderr.
struct CommandLineExit {
    int status = 0;
    std::string text;
};

inline constexpr int MaxWindowSide = 8192;
inline constexpr int MaxLevels = 100'000'000;

std::variant<GameOptions, CommandLineExit> ParseGameOptions(int argc, const char* const* argv);

// Reads a seed: digits only, from 0 to 2^64-1 (no sign, no spaces).
bool ParseSeed(const std::string& text, std::uint64_t& seed);

// Reads "WxH" (for example "960x540") into width and height; false when the text is not two whole
// numbers from 1 to MaxWindowSide joined by an x (nothing before, between or after them).
bool ParseWindowSize(const std::string& text, int& width, int& height);
