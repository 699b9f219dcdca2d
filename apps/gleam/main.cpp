// gleam: the game executable.
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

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

namespace {

// The saved progress: level progress and what it earned (items, money). The player's settings (sound,
// music, haptics) and the notifications stay.
// One save: a kill halfway must not leave a level index without its shown number.
void ResetProgress() {
    using Settings = Marlow::Trellis::Inventory::InventorySettings;
    Engine::PrefsTransaction save("progress reset");
    for (const char* key : {Settings::KeyLastCompletedLevelIndex, Settings::KeyLastCompletedUserViewableLevelNumber,
                            Settings::KeyInventory, Settings::KeyViewedInventory, Settings::KeyMoney,
                            Settings::KeyPaidMoneyRewards})
        Engine::Prefs::DeleteKey(key);
}

// A level that takes longer than this (simulated) is stuck.
constexpr int MaxFramesPerLevel = 60 * 60 * 10;

// Lets the bot play: a line per completed level, a summary at the end. Headless runs stop after
// `levels` levels (3 when not given) or `frames` frames; windowed ones when the window closes.
int RunAutoplay(Engine::Application& app, const GameOptions& options) {
    auto* bot = Engine::Entity::Create("Autoplay")->AddComponent<AutoplayBot>();
    bot->WrongTrayPerLevel = options.wrongTray;
    const int levels = options.levels > 0 ? options.levels : (options.headless ? 3 : -1);
    int completed = 0;
    long long taps = 0, matches = 0, rejections = 0;
    long long frames = 0;
    int levelFrames = 0;
    bot->OnLevelReport = [&](const AutoplayBot::LevelReport& report) {
        std::printf("level %d complete: taps=%d matches=%d rejections=%d frames=%d\n", report.levelNumber, report.taps,
                    report.matches, report.rejections, report.frames);
        std::fflush(stdout);
        ++completed;
        taps += report.taps;
        matches += report.matches;
        rejections += report.rejections;
        levelFrames = 0;
        if (levels > 0 && completed >= levels) app.Quit();
    };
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
            if (++levelFrames > MaxFramesPerLevel) {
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
                completed, taps, matches, rejections, simulated, seconds, seconds > 0 ? simulated / seconds : 0.0);
    // Fewer levels than asked is a failure, unless a frame limit asked to stop sooner.
    if (levels > 0 && completed < levels && status == 0 && options.frames < 0) status = 1;
    return status;
}

int Play(Engine::Application& app, const GameOptions& options, const std::string& scene) {
    app.Boot(scene);
    // Quitting leaves the app as a phone does: it goes to the background first, so what is pending
    // (the reminders) reaches the phone and its file.
    struct LeaveOnReturn {
        Engine::Application& app;
        ~LeaveOnReturn() {
            if (app.HasFocus()) app.SendApplicationFocus(false);
        }
    } leave{app};
    if (options.autoplay) {
        const int status = RunAutoplay(app, options);
        if (!options.screenshot.empty() && !Engine::Screenshot::Save(options.screenshot)) return 1;
        return status;
    }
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
    Engine::Application app(appOptions);
    // Headless, the screen keeps this size; a window sets the screen from its own output size.
    Engine::Screen::SetSize(options.width, options.height);
    app.GetService<Engine::PublisherSdk>().SetLogFolder(dataFolder);
    app.GetService<Engine::LocalNotifications>().SetDataFolder(dataFolder);
    RegisterGleam(app);

    if (options.listNotifications) {
        std::cout << app.GetService<Engine::LocalNotifications>().Listing();
        return 0;
    }

    if (!options.headless) {
        Engine::WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        if (Engine::RenderService::Of().OpenWindow(window)) {
            Engine::Audio::UseMixerBackend();
            app.GetService<Engine::Haptics>().UseControllerRumble();
        } else {
            std::fprintf(stderr, "gleam: no window could be opened; running headless (use --headless to say so).\n");
        }
    }

    const std::string scene = options.scene.empty() ? std::string(GleamMainScene) : options.scene;
    if (!app.Scenes().IsRegistered(scene)) {
        std::fprintf(stderr, "gleam: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    if (options.stats.empty()) return Play(app, options, scene);
    FrameStats stats(app, processStart);
    int status = Play(app, options, scene);
    std::string error;
    if (!stats.Write(options.stats, error)) {
        std::fprintf(stderr, "gleam: frame statistics: %s\n", error.c_str());
        status = status ? status : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    CLI::App cli{"Gleam, a tile-matching makeover game"};
    GameOptions options;
    cli.add_flag("--headless", options.headless, "No window and no audio device");
    cli.add_flag("--autoplay", options.autoplay, "A bot plays through the real input path");
    cli.add_flag("--wrong-tray", options.wrongTray, "With --autoplay: the bot makes one wrong (mixed) tray in every level");
    cli.add_option("--levels", options.levels, "Stop after this many completed levels (headless autoplay: 3 by default)");
    cli.add_option("--frames", options.frames, "Stop after this many frames");
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress and logs");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
    cli.add_flag("--reset-progress", options.resetProgress, "Start again from the first level (deletes the saved progress, items and money; keeps the settings)");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file");
    cli.add_option("--scene", options.scene, "Open this registered scene instead of the main one");
    cli.add_option("--stats", options.stats, "Write frame timings (logic, drawing), the first frame's time and memory to this JSON file");
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               if (!ParseWindowSize(text, options.width, options.height))
                   throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT in points, such as 960x540");
           },
           "Window size in points as WIDTHxHEIGHT (default 540x960); headless, the size of the screen and of "
           "the screenshot")
        ->type_name("WxH");
    auto* notifications = cli.add_subcommand("notifications", "List the notifications the phone holds");
    CLI11_PARSE(cli, argc, argv);
    options.listNotifications = notifications->parsed();
    try {
        return Run(options, processStart);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gleam: %s\n", e.what());
        return 1;
    }
}
