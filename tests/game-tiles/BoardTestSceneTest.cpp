/*
 * Boots the registered board scene in a real Application and finds its board and tray by type. A
 * tap on the first column then goes in as injected pointer events, so one tile must leave the
 * column and appear in the tray. The log capture is made before the application, so errors from
 * start-up to the last frame are counted.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioAssetLoaders.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Screen.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/BoardTestScene.h"
#include "Game/Tiles/TilesController.h"
#include "Plinth/DeviceStartup.h"

namespace {

// The test scene builds, lays its board out and plays a tap without a single error.
TEST(BoardTestScene, BuildsABoardAndATrayThatPlay) {
    Engine::Log::SetEchoToStderr(false);
    Engine::RegisterRenderAssetLoaders();
    Engine::RegisterAudioAssetLoaders();
    // The backend in use before is kept and put back after the inner block, once the application
    // that ran on the in-memory one is gone.
    auto previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
    {
        Engine::LogCapture log;
        Engine::Application app;
        Engine::Screen::SetSize(540, 960);
        app.Scenes().Register("BoardTest", BuildBoardTestScene);
        Marlow::Plinth::RegisterDeviceStartup(app);
        app.Boot("BoardTest");
        app.Step();

        auto* board = Engine::FindObjectOfType<TilesController>();
        auto* tray = Engine::FindObjectOfType<ResultController>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(tray, nullptr);
        EXPECT_EQ(tray->TilePositions.size(), 3u);
        ASSERT_FALSE(board->Tiles().empty());
        EXPECT_FALSE(board->CheckIfAllTilesUsed());
        EXPECT_EQ(tray->MatchesMade(), 0) << "the first hint is on show";

        Engine::Camera* camera = nullptr;
        for (Engine::Camera* c : Engine::Camera::allCameras())
            if (c->GetEntity()->GetName() == "Board Camera") camera = c;
        ASSERT_NE(camera, nullptr);
        const int columns = static_cast<int>(board->Tiles().size());
        // ColumnXPos is in the board's own space, so the point goes through the board's transform
        // and then the camera to become the screen position the pointer needs.
        const glm::vec3 world = board->GetTransform()->TransformPoint({board->ColumnXPos(0, columns), 0.0f, 0.0f});
        const glm::vec2 screen(camera->WorldToScreenPoint(world));
        const std::size_t before = board->Tiles()[0].size();
        // Press and release are both injected before one step, so that single frame has the whole
        // tap to act on.
        Engine::Input::InjectPointerDown(screen);
        Engine::Input::InjectPointerUp(screen);
        app.Step();
        EXPECT_EQ(board->Tiles()[0].size(), before - 1);
        EXPECT_EQ(tray->ResultTiles().size(), 1u);
        app.RunFrames(60);
        EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0) << (log.Entries().empty() ? "" : log.Entries().front().message);
    }
    Engine::Prefs::Use(std::move(previousPrefs));
}

}  // namespace
