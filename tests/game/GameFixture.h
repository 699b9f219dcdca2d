#pragma once
// GameFixture: the whole game over the shipped content, headless, on an in-memory store that outlives
// the application (so a test can restart the game). Helpers play the board through injected taps at
// the columns' screen positions and press the tally's button where it is on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "Game/Autoplay/AutoplayBot.h"
#include "Game/Autoplay/MatchPlanner.h"
#include "Game/Girl/GirlController.h"
#include "Game/GleamGame.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Game/Phases/PlayPhase.h"
#include "Game/Phases/TallyPhase.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/TilesController.h"
#include "Game/UI/AlwaysOnScreen.h"
#include "Game/UI/TallyScreen.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        StartGame();
    }

    void TearDown() override {
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    // A new application on the same stored preferences: the game is quit and started again.
    void StartGame() {
        app.reset();
        app = std::make_unique<Engine::Application>();
        Engine::Screen::SetSize(screenSize.x, screenSize.y);
        RegisterGleam(*app);
        app->Boot(GleamMainScene);
        app->Step();
        // The bot is used only to read screen positions; it does not play.
        probe = Engine::Entity::Create("Probe")->AddComponent<AutoplayBot>();
        probe->SetEnabled(false);
        app->Step();
        probe->FindGame();
    }

    GleamLevelController& Controller() const { return *GleamLevelController::Instance(); }
    TilesController& Board() const { return *Engine::FindObjectOfType<TilesController>(); }
    ResultController& Tray() const { return *Engine::FindObjectOfType<ResultController>(); }
    TallyScreen& Tally() const { return *Engine::FindObjectOfType<TallyScreen>(); }
    std::string Label() const { return Engine::FindObjectOfType<AlwaysOnScreen>()->LevelText->text; }
    template <typename P>
    bool InPhase() const {
        auto* phase = dynamic_cast<P*>(Controller().GetCurrentPhase());
        return phase && phase->HasEnteredPhase();
    }
    GirlController* Girl() const {
        Engine::Transform* holder = Controller().GirlHolder();
        for (int i = holder->childCount() - 1; i >= 0; --i) {
            Engine::Entity* child = holder->GetChild(i)->GetEntity();
            if (child->activeSelf())
                if (auto* girl = child->GetComponent<GirlController>()) return girl;
        }
        return nullptr;
    }

    void TapAt(glm::vec2 screen) {
        Engine::Input::InjectPointerDown(screen);
        Engine::Input::InjectPointerUp(screen);
        app->Step();
    }

    // Runs frames until the predicate holds; false when it did not within `limit` frames.
    template <typename F>
    bool RunUntil(F&& done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            app->Step();
        }
        return done();
    }

    // The kinds on the board, per column, bottom first.
    MatchPlanner::Board Layout() const {
        return Board().TileKinds();
    }

    // Plays the current board to its end through taps on screen; false if it got stuck.
    bool ClearBoard() {
        if (!RunUntil([&] { return InPhase<PlayPhase>(); })) return false;
        const std::vector<int> plan = MatchPlanner::Plan(Layout(), Tray().TilePositions.size(), {});
        if (plan.empty()) return false;
        for (int column : plan) {
            if (!RunUntil([&] { return !Tray().IsFull() && !(Girl() && Girl()->AnimationPlaying); })) return false;
            const std::size_t before = Board().Tiles()[column].size();
            TapAt(probe->ColumnScreenPosition(column));
            if (Board().Tiles()[column].size() != before - 1) return false;
            app->RunFrames(2);
        }
        return true;
    }

    void PressNextLevel() { TapAt(probe->NextLevelButtonScreenPosition()); }

    // Where a UI rectangle is on screen, in screen pixels (root canvases place their children in pixels).
    static Engine::Rect ScreenRect(Engine::RectTransform* rect) {
        Engine::UI::Canvas::ForceUpdateCanvases();
        const Engine::Rect local = rect->rect();
        const glm::vec2 a(rect->TransformPoint({local.x, local.y, 0.0f}));
        const glm::vec2 b(rect->TransformPoint({local.x + local.width, local.y + local.height, 0.0f}));
        const glm::vec2 low = glm::min(a, b), high = glm::max(a, b);
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }

    // The screen the game starts on (a test may change it before StartGame).
    glm::ivec2 screenSize{540, 960};
    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app;
    AutoplayBot* probe = nullptr;
};
