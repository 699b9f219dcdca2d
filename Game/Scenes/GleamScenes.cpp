/*
 * Ties each scene name to the function that builds the scene, on the application's scene list. The
 * board test goes through a local wrapper that adds a girl to the plain test board.
 */
#include "Game/Scenes/GleamScenes.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "Game/Girl/GirlController.h"
#include "Game/Girl/GirlTestScene.h"
#include "Game/GleamGame.h"
#include "Game/Scenes/EconomyScene.h"
#include "Game/Scenes/MainScene.h"
#include "Game/Scenes/MixerScene.h"
#include "Game/Scenes/PaintScene.h"
#include "Game/Scenes/RunnerScene.h"
#include "Game/Scenes/ToolkitScene.h"
#include "Game/Tiles/BoardTestDriver.h"
#include "Game/Tiles/BoardTestScene.h"

namespace {

void BuildBoardTestWithGirl(Engine::Scene& scene) {
    BuildBoardTestScene(scene);
    GirlController* girl = AddGirlToTestScene(scene);
    // Without a girl the board stays as built, and the driver's girl is left as it was.
    if (!girl) return;
    scene.Walk([&](Engine::Entity* e) {
        if (auto* driver = e->GetComponent<BoardTestDriver>()) {
            driver->girl.Reset(girl);
            return false;
        }
        return true;
    });
}

}  // namespace

void RegisterGleamScenes(Engine::Application& app) {
    app.Scenes().Register(GleamMainScene, BuildMainScene);
    // Registers the wrapper, not BuildBoardTestScene, so that the driver found there gets its
    // girl.
    app.Scenes().Register(BoardTestSceneName, BuildBoardTestWithGirl);
    app.Scenes().Register(ToolkitSceneName, BuildToolkitScene);
    app.Scenes().Register(PaintSceneName, BuildPaintScene);
    app.Scenes().Register(EconomySceneName, BuildEconomyScene);
    app.Scenes().Register(MixerSceneName, BuildMixerScene);
    app.Scenes().Register(RunnerSceneName, BuildRunnerScene);
}
