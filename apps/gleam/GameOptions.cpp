/*
 * Turns the command line into either a filled GameOptions or a CommandLineExit holding a status
 * and the text to show. Flags and plain options are bound straight to fields of `options`, while
 * the seed and window size arrive as text and go through their own strict parsers. Those parsers
 * report failure by returning false, which the callbacks turn into CLI11 errors, so every rejected
 * value ends in the same catch block.
 */
#include "apps/gleam/GameOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <sstream>
#include <string_view>

namespace {

// Accepts a side only if the whole text is a number from 1 to MaxWindowSide. from_chars stops at
// the first character it cannot use, so the `end` test is what rejects "540px".
bool ParseSide(std::string_view text, int& side) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 1 || n > MaxWindowSide) return false;
    side = n;
    return true;
}

// CLI11 takes an empty result as success and any other text as the error message.
CLI::Validator NonEmpty() {
    return CLI::Validator(
        [](std::string& text) { return text.empty() ? std::string("must not be empty") : std::string(); }, "");
}

}  // namespace

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
    std::uint64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // from_chars takes no minus sign for an unsigned type, so "-5" fails, and
    // 18446744073709551616, one past the maximum, fails as out of range.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    seed = n;
    return true;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    // Splitting at the first 'x' leaves "960x2" as the height of "540x960x2", which ParseSide
    // rejects; a missing side is empty and fails as well.
    if (!ParseSide(std::string_view(text).substr(0, x), w) || !ParseSide(std::string_view(text).substr(x + 1), h))
        return false;
    // Written after both sides have parsed, so a bad size leaves the caller's values untouched.
    width = w;
    height = h;
    return true;
}

std::variant<GameOptions, CommandLineExit> ParseGameOptions(int argc, const char* const* argv) {
    CLI::App cli{"Gleam, a tile-matching makeover game", "gleam"};
    // Options given after the subcommand belong to the game as a whole.
    cli.fallthrough();
    // The two strings are joined at compile time, so GLEAM_VERSION has to be a string literal.
    cli.set_version_flag("--version", "gleam " GLEAM_VERSION);
    GameOptions options;
    cli.add_flag("--headless", options.headless, "No window and no audio device");
    cli.add_flag("--autoplay", options.autoplay, "A bot plays through the real input path");
    cli.add_flag("--wrong-tray", options.wrongTray,
                 "With --autoplay: the bot makes one wrong (mixed) tray in every level");
    cli.add_option("--levels", options.levels,
                   "Stop after this many completed levels (headless autoplay: 3 by default)")
        ->check(CLI::Range(1, MaxLevels));
    cli.add_option("--frames", options.frames, "Stop after this many frames")->check(CLI::Range(1, INT_MAX));
    cli.add_option("--data-dir", options.dataDir,
                   "Folder of the saved progress and logs (default $XDG_DATA_HOME/gleam)")
        ->check(NonEmpty());
    // Read as text: CLI11 would wrap "-5" into a huge unsigned seed.
    cli.add_option_function<std::string>(
           "--seed",
           [&options](const std::string& text) {
               if (!ParseSeed(text, options.seed))
                   throw CLI::ValidationError("--seed", "expected a whole number from 0 to 18446744073709551615");
           },
           "Seed of the game's random numbers (0 to 2^64-1; default 1)")
        ->type_name("UINT");
    cli.add_flag("--reset-progress", options.resetProgress,
                 "Start again from the first level (deletes the saved progress, items and money; keeps the settings)");
    cli.add_option("--screenshot", options.screenshot,
                   "Write a PNG at the end of the run (with --autoplay and --levels: of the last level's tally)")
        ->check(NonEmpty());
    cli.add_option("--scene", options.scene, "Open this registered scene instead of the main one")->check(NonEmpty());
    cli.add_option("--stats", options.stats,
                   "Write frame timings (logic, drawing), the first frame's time and memory to this JSON file")
        ->check(NonEmpty());
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               if (!ParseWindowSize(text, options.width, options.height))
                   throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in points from 1 to " +
                                                            std::to_string(MaxWindowSide) + ", such as 960x540");
           },
           "Window size in points as WIDTHxHEIGHT (default 540x960); headless, the size of the screen and of "
           "the screenshot")
        ->type_name("WxH");
    auto* notifications = cli.add_subcommand("notifications", "List the notifications the phone holds");

    // Captures what CLI11 would print, leaving it to the caller to show.
    std::ostringstream out, err;
    try {
        // With no arguments array there is nothing to parse, and the defaults are returned.
        if (argc > 0 && argv) cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help and --version by throwing, with status 0, and their text goes
        // to `out`. Its various error codes all become 2, with the message taken from `err`.
        const int status = cli.exit(e, out, err);
        return CommandLineExit{status == 0 ? 0 : 2, status == 0 ? out.str() : err.str()};
    }
    // Known only after parsing, since a subcommand sets no field of its own here.
    options.listNotifications = notifications->parsed();
    return options;
}
