#pragma once
// A headless game with the device services, the tile templates and a board scene: an orthographic board
// camera, a board at the origin, a three-slot tray below it with a hint sprite per slot, and a girl
// without animations (tests set AnimationPlaying and call AnimationEnded themselves). The board and the
// tray are wired as the play phase wires them. Taps go through the engine's input path at the columns'
// screen positions; time passes through the engine's clock (1/60 s a frame).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioAssetLoaders.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/device/Haptics.h"
#include "engine/input/Input.h"
#include "engine/pool/ObjectPool.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/render/Screen.h"
#include "Game/Girl/GirlController.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/TileTemplates.h"
#include "Game/Tiles/TilesController.h"
#include "Game/Tiles/TilesSettings.h"
#include "Plinth/DeviceStartup.h"
#include "Plinth/SFX/SFXManager.h"

namespace TilesTesting {

using T = TileType;

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterRenderAssetLoaders();
        Engine::RegisterAudioAssetLoaders();
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(540, 960);
        RegisterTileTemplates();
        app->Scenes().Register("Main", [](Engine::Scene&) {});
        Marlow::Plinth::RegisterDeviceStartup(*app);
        app->Boot("Main");
        BuildScene();
        app->Step();  // the services and the scene have started
    }

    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    void BuildScene() {
        Engine::Entity* cameraEntity = Engine::Entity::Create("Board Camera");
        cameraEntity->GetTransform()->localPosition = {0.0f, 0.5f, -10.0f};
        camera = cameraEntity->AddComponent<Engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;

        Engine::Entity* boardEntity = Engine::Entity::Create("Board");
        board = boardEntity->AddComponent<TilesController>();
        board->tilesSettings = &Settings();
        board->columnColliderTemplate = Engine::Resources::Load<Engine::Template>(ColumnColliderTemplatePath);

        Engine::Entity* trayEntity = Engine::Entity::Create("Tray");
        trayEntity->GetTransform()->localPosition = {0.0f, -3.0f, 0.0f};
        tray = trayEntity->AddComponent<ResultController>();
        for (int i = 0; i < 3; ++i) {
            Engine::Entity* slot = Engine::Entity::Create("Slot " + std::to_string(i), trayEntity->GetTransform());
            slot->GetTransform()->localPosition = {1.2f * static_cast<float>(i - 1), 0.0f, 0.0f};
            Engine::Entity* hint = Engine::Entity::Create("Hint", slot->GetTransform());
            hint->GetTransform()->localPosition = {0.0f, 0.7f, 0.0f};
            auto* renderer = hint->AddComponent<Engine::SpriteRenderer>();
            renderer->color.a = 0.0f;
            tray->TilePositions.emplace_back(slot->GetTransform());
            tray->hintSprites.emplace_back(renderer);
        }
        Engine::Entity* sparkles = Engine::Entity::Create("Match Particles", trayEntity->GetTransform());
        particles = sparkles->AddComponent<Engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->loop = false;
        tray->matchParticles = particles;

        girl = Engine::Entity::Create("Girl")->AddComponent<GirlController>();

        // As the play phase subscribes them.
        board->OnTileSelected.AddListener(tray, &ResultController::AddResultTile);
        tray->OnTileReturned.AddListener(board, &TilesController::OnTileReturned);
        tray->OnTilesMatched.AddListener([this](TileType type) {
            matched.push_back(type);
            girl->AnimationPlaying = true;  // her makeover starts
        });
        girl->OnAnimationDone.AddListener(tray, &ResultController::OnGirlAnimationDone);
        board->OnTileSelected.AddListener([this](GameTile* tile) { selected.emplace_back(tile); });
        tray->OnTileReturned.AddListener([this](GameTile* tile) { returned.emplace_back(tile); });
    }

    static TilesSettings& Settings() { return TilesSettings::RequireGlobalInstance(); }

    // A level: the tray's hints, then the board's layout (rows top first), then the play phase's attach.
    void StartLevel(const std::vector<TilesDataRow>& rows, std::vector<TileType> hints = {}) {
        tray->Reset(std::move(hints));
        board->Init(TilesData::FromRows(rows));
        Attach();
    }
    void Attach() {
        board->SetResultController(tray);
        board->SetGirlController(girl);
    }

    // The screen point of the board's local point (x of column k, y).
    glm::vec2 ScreenPointOfColumn(int column, float localY = 0.0f) const {
        const int columns = static_cast<int>(board->Tiles().size());
        const glm::vec3 world = board->GetTransform()->TransformPoint({board->ColumnXPos(column, columns), localY, 0.0f});
        return glm::vec2(camera->WorldToScreenPoint(world));
    }
    void TapAt(glm::vec2 screen) {
        Engine::Input::InjectPointerDown(screen);
        Engine::Input::InjectPointerUp(screen);
        app->Step();
    }
    // A tap on the column, aimed at its bottom tile's centre.
    void Tap(int column, float localY = 0.0f) { TapAt(ScreenPointOfColumn(column, localY)); }

    void Wait(float seconds) { app->RunFrames(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f))); }
    // Long enough for a tile's jump into the tray to land.
    void WaitForLanding() { Wait(Settings().SelectAnimationDuration() + 2.0f / 60.0f); }
    // Long enough for a full tray's judgement (a match or a whole rejection) to end.
    void WaitForJudgement() {
        const TilesSettings& s = Settings();
        Wait(s.SelectAnimationDuration() + 0.5f + s.ReturnAnimationDelay() * 3 + s.ReturnAnimationDuration() + 0.1f);
    }

    std::size_t ColumnCount(int column) const { return board->Tiles()[static_cast<std::size_t>(column)].size(); }
    GameTile* Top(int column) const { return board->Tiles()[static_cast<std::size_t>(column)].back().Get(); }
    // Sound-effect channels playing the file now.
    int SoundsPlaying(const std::string& file) const {
        const auto& channels = Marlow::Plinth::SFX::SFXManager::Instance()->SoundChannels();
        return static_cast<int>(std::count_if(channels.begin(), channels.end(), [&](const auto& c) {
            return c->isPlaying() && c->clip && c->clip->FilePath().filename() == file;
        }));
    }
    Engine::Haptics& Haptics() { return app->GetService<Engine::Haptics>(); }

    std::unique_ptr<Engine::Application> app;
    Engine::Camera* camera = nullptr;
    TilesController* board = nullptr;
    ResultController* tray = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    GirlController* girl = nullptr;
    std::vector<Engine::Ref<GameTile>> selected;
    std::vector<Engine::Ref<GameTile>> returned;
    std::vector<TileType> matched;

private:
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
};

}  // namespace TilesTesting
