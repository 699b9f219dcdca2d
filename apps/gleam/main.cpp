// gleam: the game executable.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "Game/GleamGame.h"
#include "apps/gleam/GameOptions.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/Haptics.h"
#include "engine/device/LocalNotifications.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsBackend.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/sdk/PublisherSdk.h"

namespace {

int Run(const GameOptions& options) {
    std::filesystem::path dataFolder;
    try {
        dataFolder = Engine::DataFolder::Create(options.dataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gleam: %s\n", e.what());
        return 2;
    }
    Engine::Prefs::Use(std::make_unique<Engine::SqlitePrefsBackend>(dataFolder));
    if (options.resetProgress) Engine::Prefs::DeleteAll();

    Engine::ApplicationOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.seed = options.seed;
    Engine::Application app(appOptions);
    app.GetService<Engine::PublisherSdk>().SetLogFolder(dataFolder);
    app.GetService<Engine::LocalNotifications>().SetDataFolder(dataFolder);
    RegisterGleam(app);

    if (options.listNotifications) {
        std::cout << app.GetService<Engine::LocalNotifications>().Listing();
        return 0;
    }

    if (!options.headless) {
        if (Engine::RenderService::Of().OpenWindow()) {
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
    app.Boot(scene);
    if (options.frames >= 0)
        app.RunFrames(options.frames);
    else if (options.headless)
        app.RunFrames(options.screenshot.empty() ? 600 : 2);
    else
        app.Run();

    if (!options.screenshot.empty() && !Engine::Screenshot::Save(options.screenshot)) return 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Gleam, a tile-matching makeover game"};
    GameOptions options;
    cli.add_flag("--headless", options.headless, "No window and no audio device");
    cli.add_flag("--autoplay", options.autoplay, "A bot plays through the real input path");
    cli.add_option("--levels", options.levels, "Stop after this many completed levels");
    cli.add_option("--frames", options.frames, "Stop after this many frames");
    cli.add_option("--data-dir", options.dataDir, "Folder of the saved progress and logs");
    cli.add_option("--seed", options.seed, "Seed of the game's random numbers");
    cli.add_flag("--reset-progress", options.resetProgress, "Start again from the first level");
    cli.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame to this file");
    cli.add_option("--scene", options.scene, "Open this registered scene instead of the main one");
    auto* notifications = cli.add_subcommand("notifications", "List the notifications the phone holds");
    CLI11_PARSE(cli, argc, argv);
    options.listNotifications = notifications->parsed();
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gleam: %s\n", e.what());
        return 1;
    }
}
