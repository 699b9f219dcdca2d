// gleam: the game executable. `gleam --help` lists the options (apps/gleam/GameOptions.h reads them).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <variant>

#include "Game/Autoplay/AutoplayBot.h"
#include "Game/GleamGame.h"
#include "Trellis/Inventory/InventorySettings.h"
#include "apps/gleam/FrameStats.h"
#include "apps/gleam/GameOptions.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/device/LocalNotifications.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsTransaction.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/PublisherSdk.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/input/Input.h"
#include "engine/render/WebPage.h"
#endif

namespace {

// The saved progress: level progress and what it earned (items, money). The player's settings (sound,
// music, haptics) and the notifications stay.
// One save: a kill halfway must not leave a level index without its shown number.
void ResetProgress() {
    using Settings = Marlow::Trellis::Inventory::InventorySettings;
    Engine::PrefsTransaction save("progress reset");
    for (const char* key : {Settings::KeyLastCompletedLevelIndex, Settings::KeyLastCompletedUserViewableLevelNumber,
                            Settings::KeyInventory, Settings::KeyViewedInventory, Settings::KeyMoney,
                            Settings::KeyPaidMoneyRewards, Settings::KeyLevelSeriesId})
        Engine::Prefs::DeleteKey(key);
}

// A level that takes longer than this (simulated) is stuck.
constexpr int MaxFramesPerLevel = 60 * 60 * 10;

// Lets the bot play: a line per completed level, a summary at the end. Headless runs stop after
// `levels` levels (3 when not given) or `frames` frames; windowed ones when the window closes. A
// screenshot shows the last level's tally, taken just before the bot presses next (the run then ends
// under the next level's flash, which would show a white screen); a run cut short by a frame limit or a
// stuck level shows its last frame instead.
// What the bot's callbacks count. They hold it themselves: in a browser the frames run after main has
// returned, so they must not reach into this function's locals.
struct AutoplayCount {
    Engine::Application* app = nullptr;
    std::string screenshot;
    int levels = -1;
    int completed = 0;
    bool screenshotTaken = false, screenshotFailed = false;
    long long taps = 0, matches = 0, rejections = 0;
    int levelFrames = 0;
};

int RunAutoplay(Engine::Application& app, const GameOptions& options) {
    auto* bot = Engine::Entity::Create("Autoplay")->AddComponent<AutoplayBot>();
    bot->WrongTrayPerLevel = options.wrongTray;
#ifdef __EMSCRIPTEN__
    // In a browser the page performs the bot's taps as touches (or hands them to a browser test that does).
    bot->TapHandler = [](glm::vec2 screen) {
        if (!Engine::WebPage::RequestTouch(screen)) {
            Engine::Input::InjectPointerDown(screen);
            Engine::Input::InjectPointerUp(screen);
        }
    };
#endif
    auto count = std::make_shared<AutoplayCount>();
    count->app = &app;
    count->screenshot = options.screenshot;
    count->levels = options.levels > 0 ? options.levels : (options.headless ? 3 : -1);
    bot->OnTallyShown = [count] {
#ifdef __EMSCRIPTEN__
        // The tap that follows is the next-level button's: a browser test takes the tally's picture first.
        EM_ASM({
            if (typeof Module.gleamTally === 'function') Module.gleamTally();
        });
#endif
        if (count->screenshot.empty() || count->levels <= 0 || count->completed + 1 != count->levels ||
            count->screenshotTaken)
            return;
        count->screenshotTaken = true;
        count->screenshotFailed = !Engine::Screenshot::Save(count->screenshot);
    };
    bot->OnLevelReport = [count](const AutoplayBot::LevelReport& report) {
        std::printf("level %d complete: taps=%d matches=%d rejections=%d frames=%d\n", report.levelNumber, report.taps,
                    report.matches, report.rejections, report.frames);
        std::fflush(stdout);
        ++count->completed;
        count->taps += report.taps;
        count->matches += report.matches;
        count->rejections += report.rejections;
        count->levelFrames = 0;
        if (count->levels > 0 && count->completed >= count->levels) count->app->Quit();
    };
    const int levels = count->levels;
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    if (!options.headless && options.frames < 0) {
        app.Run();
    } else {
        while (!app.IsQuitRequested()) {
            if (options.frames >= 0 && frames >= options.frames) break;
            app.Step();
            ++frames;
            if (!bot->GaveUp().empty()) {
                std::fprintf(stderr, "gleam: autoplay stops: %s\n", bot->GaveUp().c_str());
                status = 1;
                break;
            }
            if (++count->levelFrames > MaxFramesPerLevel) {
                std::fprintf(stderr, "gleam: autoplay is stuck: no level completed in %d frames\n", MaxFramesPerLevel);
                status = 1;
                break;
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long simulated = frames > 0 ? frames : static_cast<long long>(app.TimeData().frameCount);
    std::printf("autoplay: %d levels complete: taps=%lld matches=%lld rejections=%lld frames=%lld wall=%.2fs "
                "simulated-fps=%.0f\n",
                count->completed, count->taps, count->matches, count->rejections, simulated, seconds,
                seconds > 0 ? simulated / seconds : 0.0);
    // Fewer levels than asked is a failure, unless a frame limit asked to stop sooner.
    if (levels > 0 && count->completed < levels && status == 0 && options.frames < 0) status = 1;
    if (!options.screenshot.empty() && !count->screenshotTaken)
        count->screenshotFailed = !Engine::Screenshot::Save(options.screenshot);
    return count->screenshotFailed && status == 0 ? 1 : status;
}

int Play(Engine::Application& app, const GameOptions& options, const std::string& scene, FrameStats* stats) {
    app.Boot(scene);
    if (stats) stats->NoteStartupStep("first scene built");
    // Quitting leaves the app as a phone does: it goes to the background first, so what is pending
    // (the reminders) reaches the phone and its file.
    struct LeaveOnReturn {
        Engine::Application& app;
        ~LeaveOnReturn() {
            if (app.HasFocus()) app.SendApplicationFocus(false);
        }
    } leave{app};
    if (options.autoplay) return RunAutoplay(app, options);
    if (options.frames >= 0)
        app.RunFrames(options.frames);
    else if (options.headless)
        app.RunFrames(options.screenshot.empty() ? 600 : 2);
    else
        app.Run();

    if (!options.screenshot.empty() && !Engine::Screenshot::Save(options.screenshot)) return 1;
    return 0;
}

int Run(const GameOptions& options, std::chrono::steady_clock::time_point processStart) {
    std::filesystem::path dataFolder;
    try {
        dataFolder = Engine::DataFolder::Create(options.dataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gleam: %s\n", e.what());
        return 2;
    }
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(dataFolder));
    if (options.resetProgress) ResetProgress();

    Engine::ApplicationOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.seed = options.seed;
    auto ownedApp = std::make_unique<Engine::Application>(appOptions);
    Engine::Application& app = *ownedApp;
#ifdef __EMSCRIPTEN__
    // In a browser main returns before the first frame and the page runs the frames: the application lives
    // on with the page (nothing on this stack may be used by a frame).
    ownedApp.release();
    if (!options.stats.empty()) {
        // Its file is written when the run ends, which a page never sees; the page has gleam.stepMs instead.
        std::fprintf(stderr, "gleam: --stats is not available in a browser\n");
        return 2;
    }
#endif
    std::optional<FrameStats> stats;
    if (!options.stats.empty()) {
        stats.emplace(app, processStart);
        stats->NoteStartupStep("saved data open");
    }
    const std::filesystem::path content = Engine::Resources::ContentRoot();
    std::error_code noContent;
    if (!std::filesystem::is_directory(content / "Resources", noContent)) {
        std::fprintf(stderr,
                     "gleam: no game content in %s (it needs a Resources folder); set GLEAM_CONTENT_DIR to the "
                     "content folder\n",
                     content.string().c_str());
        return 1;
    }
    // Headless, the screen keeps this size; a window sets the screen from its own output size.
    Engine::Screen::SetSize(options.width, options.height);
    app.GetService<Engine::PublisherSdk>().SetLogFolder(dataFolder);
    app.GetService<Engine::LocalNotifications>().SetDataFolder(dataFolder);
    RegisterGleam(app);
    if (stats) stats->NoteStartupStep("content registered");

    if (options.listNotifications) {
        std::cout << app.GetService<Engine::LocalNotifications>().Listing();
        return 0;
    }

    if (!options.headless) {
        Engine::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.iconPath = (content / "art" / "icon" / "gleam.svg").string();
        if (Engine::RenderService::Of().OpenWindow(window)) {
            if (stats) stats->NoteStartupStep("window open");
            Engine::Audio::UseMixerBackend();
            if (stats) stats->NoteStartupStep("audio open");
            // Nothing rumbles in the first frame: the controllers are looked for once it is shown.
            auto hook = std::make_shared<int>(0);
            *hook = app.AddFrameHook(Engine::FrameStage::EndOfFrame, [&app, hook] {
                app.RemoveFrameHook(*hook);
                app.GetService<Engine::Haptics>().UseControllerRumble();
            });
        } else {
            std::fprintf(stderr, "gleam: no window could be opened; running headless (use --headless to say so).\n");
        }
    }

    const std::string scene = options.scene.empty() ? std::string(GleamMainScene) : options.scene;
    if (!app.Scenes().IsRegistered(scene)) {
        std::fprintf(stderr, "gleam: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    if (!stats) return Play(app, options, scene, nullptr);
    int status = Play(app, options, scene, &*stats);
    std::string error;
    if (!stats->Write(options.stats, error)) {
        std::fprintf(stderr, "gleam: frame statistics: %s\n", error.c_str());
        status = status ? status : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    const auto parsed = ParseGameOptions(argc, argv);
    if (const auto* exit = std::get_if<CommandLineExit>(&parsed)) {
        std::fputs(exit->text.c_str(), exit->status == 0 ? stdout : stderr);
        return exit->status;
    }
    try {
        return Run(std::get<GameOptions>(parsed), processStart);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gleam: %s\n", e.what());
        return 1;
    }
}
