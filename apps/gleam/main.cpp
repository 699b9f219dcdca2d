// gleam: the game executable.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv) {
    CLI::App cli{"Gleam, a tile-matching makeover game"};
    bool headless = false;
    int frames = -1;
    std::string scene = "Main";
    std::uint64_t seed = 1;
    std::string dataDir;
    cli.add_flag("--headless", headless, "No window and no audio device");
    cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--scene", scene, "Open this registered scene instead of the main one");
    cli.add_option("--seed", seed, "Seed of the game's random numbers");
    cli.add_option("--data-dir", dataDir, "Folder of the saved progress and logs");
    CLI11_PARSE(cli, argc, argv);

    Engine::ApplicationOptions options;
    options.headless = headless;
    options.seed = seed;
    Engine::Application app(options);
    app.Scenes().Register("Main", [](Engine::Scene&) {});
    if (!app.Scenes().IsRegistered(scene)) {
        std::fprintf(stderr, "gleam: no scene named '%s'\n", scene.c_str());
        return 2;
    }
    app.Boot(scene);
    if (frames >= 0)
        app.RunFrames(frames);
    else
        app.Run();
    return 0;
}
