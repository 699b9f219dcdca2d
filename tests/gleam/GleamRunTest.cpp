// The game executable as a player or a script runs it.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder for saved data, screenshots and captured output, so no run sees
// what another test left behind. Run starts the real executable through the shell and waits for it
// to end.
class GleamRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, so it needs a writable string, and the folder
        // name is read from that string only after the call.
        std::string pattern = (fs::temp_directory_path() / "gleam-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override {
        // With an error code given, remove_all reports trouble there instead of throwing, so a
        // failed clean-up does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs the game with these arguments (shell words); its exit status, its stderr in `errors`.
    int Run(const std::string& arguments) {
        // The quotes here cover only the executable and the two output files. The arguments go to
        // the shell as they are, so callers wrap paths with Quoted.
        const std::string command = "'" GLEAM_EXECUTABLE "' " + arguments + " >'" + (folder / "out.txt").string() +
                                    "' 2>'" + (folder / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(folder / "err.txt");
        std::ostringstream text;
        text << in.rdbuf();
        // The shell empties err.txt at the start of every run, so this holds the text of the
        // latest run only; check it before calling Run again.
        errors = text.str();
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
        // 512, and WEXITSTATUS takes the 2 out. -1 stands for anything but a normal exit and
        // cannot be mistaken for a real code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    fs::path folder;
    std::string errors;
};

// The run used to quit under the next level's flash, so the PNG was one flat white.
TEST_F(GleamRunTest, TheAutoplayScreenshotShowsTheLastLevelsTally) {
    const fs::path shot = folder / "tally.png";
    ASSERT_EQ(
        Run("--headless --autoplay --levels 1 --screenshot " + Quoted(shot) + " --data-dir " + Quoted(folder / "data")),
        0)
        << errors;
    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // One fixed 32-bit format lets each pixel be read as a single Uint32, however the PNG stored
    // it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    std::map<Uint32, int> colours;
    for (int y = 0; y < rgba->h; ++y) {
        // The pitch counts bytes and may be larger than four times the width, so the row start is
        // found in bytes before the cast.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) ++colours[row[x]];
    }
    // Taken now because the surface is freed on the next line.
    const int pixels = rgba->w * rgba->h;
    SDL_FreeSurface(rgba);
    int commonest = 0;
    for (const auto& [colour, count] : colours) commonest = std::max(commonest, count);
    // The picture has 540 x 960 = 518400 pixels, so no colour may reach 172800 of them. A flat
    // picture would have one colour with all 518400 and fail both checks.
    EXPECT_GT(colours.size(), 500u) << "a picture of the game has many colours";
    EXPECT_LT(commonest, pixels / 3) << "no one colour covers the screen";
}

TEST_F(GleamRunTest, OptionsAfterTheSubcommandAreTheGames) {
    const fs::path data = folder / "phone";
    EXPECT_EQ(Run("notifications --data-dir " + Quoted(data)), 0) << errors;
    // The test never creates this folder, so the run must have made it.
    EXPECT_TRUE(fs::is_directory(data)) << "the listing used the given data folder";
}

// scripts/bench reads these: the start-up steps in the order they happen, all before the first frame ends,
// and the frame split with submit and present apart, and the slowest submits with their stages.
TEST_F(GleamRunTest, TheStatsFileHoldsTheStartUpStepsInOrderAndTheFrameSplit) {
    const fs::path stats = folder / "stats.json";
    ASSERT_EQ(Run("--headless --frames 3 --stats " + Quoted(stats) + " --data-dir " + Quoted(folder / "data")), 0)
        << errors;
    const nlohmann::json json = nlohmann::json::parse(std::ifstream(stats));
    EXPECT_EQ(json.at("frames"), 3);
    const double first = json.at("first_frame_ms");
    EXPECT_GT(first, 0.0);
    double before = 0;
    for (const char* step : {"saved data open", "content registered", "first scene built"}) {
        // at() throws on a missing key, so an absent step fails the test. Each time is then held
        // between the step before it and the end of the first frame.
        const double at = json.at("startup_ms").at(step);
        EXPECT_GE(at, before) << step << " comes after the step before it";
        EXPECT_LE(at, first) << step << " is done before the first frame is";
        before = at;
    }
    EXPECT_FALSE(json.at("startup_ms").contains("window open")) << "headless opens no window";
    // A missing part reads as -1 and fails its own check by name, without ending the test.
    for (const char* part : {"first frame logic", "first frame submit", "first frame present"})
        EXPECT_GE(json.at("startup_ms").value(part, -1.0), 0.0) << part;
    for (const char* split : {"logic_us", "events_us", "submit_us", "present_us"})
        for (const char* figure : {"median", "p99", "max"}) EXPECT_TRUE(json.at(split).contains(figure)) << split << " " << figure;
    EXPECT_TRUE(json.at("slowest_submits").is_array());
    EXPECT_TRUE(json.contains("max_upload_bytes"));
}

TEST_F(GleamRunTest, ARefusedCommandLineExitsTwoWithAMessage) {
    EXPECT_EQ(Run("--headless --levels 0 --data-dir " + Quoted(folder)), 2);
    EXPECT_NE(errors.find("--levels"), std::string::npos) << errors;
    // The shell strips the quotes and passes a real empty argument, which must be refused and not
    // taken as a folder.
    EXPECT_EQ(Run("--headless --data-dir ''"), 2);
    EXPECT_NE(errors.find("--data-dir"), std::string::npos) << errors;
}

}  // namespace
