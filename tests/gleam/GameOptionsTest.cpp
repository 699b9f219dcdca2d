/*
 * Checks how an argument list becomes either a GameOptions or a CommandLineExit with a status and
 * a text. Parse builds the argument array and hands back the raw variant, for tests that expect an
 * exit; Options goes through Parse and unwraps the options, for tests that expect success. Help
 * and version must exit with 0, a refused line with 2. ParseWindowSize is also called directly, to
 * see what it leaves in its outputs when it refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "apps/gleam/GameOptions.h"

namespace {

// The program name goes in front because parsing starts after it. It must be inserted before the
// pointers are collected: argv points into the strings of args, which insertion moves, and the
// pointers are good only until this function returns.
std::variant<GameOptions, CommandLineExit> Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "gleam");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return ParseGameOptions(static_cast<int>(argv.size()), argv.data());
}

// ADD_FAILURE does not leave the function, so a refusal is reported with its text and the caller
// goes on with default options; its own expectations may then fail as well.
GameOptions Options(const std::vector<std::string>& args) {
    auto parsed = Parse(args);
    if (auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        ADD_FAILURE() << "refused: " << exit->text;
        return {};
    }
    return std::get<GameOptions>(parsed);
}

TEST(GameOptionsTest, EveryOptionIsRead) {
    const GameOptions o = Options({"--headless", "--autoplay", "--wrong-tray", "--levels", "12", "--frames", "900",
                                   "--data-dir", "/d", "--seed", "18446744073709551615", "--reset-progress",
                                   "--screenshot", "s.png", "--scene", "BoardTest", "--size", "960x540"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.wrongTray);
    EXPECT_EQ(o.levels, 12);
    EXPECT_EQ(o.frames, 900);
    EXPECT_EQ(o.dataDir, "/d");
    // This is 2^64 - 1, the largest 64-bit unsigned value. The refused cases below hold the number
    // one higher.
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_TRUE(o.resetProgress);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.scene, "BoardTest");
    EXPECT_EQ(o.width, 960);
    EXPECT_EQ(o.height, 540);
    EXPECT_FALSE(o.listNotifications);

    // The refused cases below include a --levels of -1, so this default cannot be typed in by a
    // player. The default window is upright, 540 by 960, the reverse of the size read above, so
    // swapped sides would show up in one of the two checks.
    const GameOptions defaults = Options({});
    EXPECT_EQ(defaults.levels, -1);
    EXPECT_EQ(defaults.frames, -1);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
}

TEST(GameOptionsTest, OptionsWorkBeforeAndAfterTheSubcommand) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"notifications", "--data-dir", "/x"},
          std::vector<std::string>{"--data-dir", "/x", "notifications"},
          std::vector<std::string>{"notifications", "--data-dir=/x", "--headless"}}) {
        const GameOptions o = Options(args);
        EXPECT_TRUE(o.listNotifications) << args[0];
        EXPECT_EQ(o.dataDir, "/x") << args[0];
    }
}

TEST(GameOptionsTest, HelpAndVersionExitZeroWithTheirText) {
    auto help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(help));
    EXPECT_EQ(std::get<CommandLineExit>(help).status, 0);
    for (const char* option :
         {"--headless", "--autoplay", "--wrong-tray", "--levels", "--frames", "--data-dir", "--seed",
          "--reset-progress", "--screenshot", "--scene", "--size", "--version", "notifications"})
        EXPECT_NE(std::get<CommandLineExit>(help).text.find(option), std::string::npos) << option;

    auto version = Parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<CommandLineExit>(version));
    EXPECT_EQ(std::get<CommandLineExit>(version).status, 0);
    // The literals join at compile time, so GLEAM_VERSION must itself be a string literal. The
    // match is exact, line end included.
    EXPECT_EQ(std::get<CommandLineExit>(version).text, "gleam " GLEAM_VERSION "\n");
}

TEST(GameOptionsTest, BadCommandLinesAreRefusedWithExitTwoAndAMessageNamingTheOption) {
    // Several numbers sit one step past what their type can hold: 2147483648 is 2^31, one more
    // than a 32-bit int takes, and 18446744073709551616 is 2^64. A size of 8193 is one more than
    // the 8192 accepted in the window size test.
    struct Case {
        std::vector<std::string> args;
        const char* named;  // what the message must name
    } cases[] = {
        {{"--levels", "-1"}, "--levels"},
        {{"--levels", "0"}, "--levels"},
        {{"--levels=-1"}, "--levels"},
        {{"--levels", "100000001"}, "--levels"},
        {{"--levels", "99999999999999999999"}, "--levels"},
        {{"--levels", "3.5"}, "--levels"},
        {{"--levels", "three"}, "--levels"},
        {{"--levels"}, "--levels"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "2147483648"}, "--frames"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--data-dir="}, "--data-dir"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--scene", ""}, "--scene"},
        {{"--stats", ""}, "--stats"},
        {{"--seed", "-5"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "960x-540"}, "--size"},
        {{"--size", "8193x100"}, "--size"},
        {{"--size", "99999999999x100"}, "--size"},
        {{"--size", " 960x540"}, "--size"},
        {{"--size", "960x540x"}, "--size"},
        {{"--size", "+960x540"}, "--size"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"notifications", "--no-such-option"}, "--no-such-option"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        auto parsed = Parse(c.args);
        std::string shown;
        // The brackets make empty arguments and stray spaces visible in a failure, as in [--size][
        // 960x540].
        for (const std::string& a : c.args) shown += "[" + a + "]";
        // This has to stop the test, since std::get on the wrong alternative would throw. The two
        // checks after it let the remaining cases run.
        ASSERT_TRUE(std::holds_alternative<CommandLineExit>(parsed)) << shown << " was taken";
        const CommandLineExit& exit = std::get<CommandLineExit>(parsed);
        EXPECT_EQ(exit.status, 2) << shown;
        EXPECT_NE(exit.text.find(c.named), std::string::npos) << shown << ": " << exit.text;
    }
}

TEST(GameOptionsTest, NoArgumentsAtAllIsNoCrash) {
    // With a count of zero there is not even a program name, so the parser may not touch argv
    // before looking at the count.
    EXPECT_TRUE(std::holds_alternative<GameOptions>(ParseGameOptions(0, nullptr)));
}

TEST(GameOptionsTest, WindowSizesAreWholeNumbersInRange) {
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowSize("1x8192", w, h));
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 8192);
    for (const char* bad : {"", "x", "960", "960x", "x540", "960X540", "960x540 ", "960.5x540", "0x0"})
        EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
    // The 1 is left from the accepted "1x8192". A string such as "960x" has a good width, so this
    // fails if the width is stored before the whole text has been checked.
    EXPECT_EQ(w, 1) << "a refused size changes nothing";
}

}  // namespace
