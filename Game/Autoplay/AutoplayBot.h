#pragma once
// AutoplayBot: plays the game as a person would, through the engine's input path. It taps columns at
// their screen positions (the board camera's view of each column's tap area), following a plan that
// fills the tray with one kind at a time (MatchPlanner), and presses the tally's next-level button at
// its place on screen. It only watches the game to decide when and where to tap; every move it makes
// is a pointer press and release injected at a screen position.
//
// It counts its taps on the board, the tray's matches and rejections and the frames of each level, and reports each
// completed level (OnLevelReport) with the player's number of that level.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "Game/Tiles/TileType.h"

class GameTile;
class GirlController;
class GleamLevelController;
class ResultController;
class TallyScreen;
class TilesController;

class AutoplayBot : public Engine::Component {
public:
    struct LevelReport {
        int levelNumber = 0;
        int taps = 0;
        int matches = 0;
        int rejections = 0;
        int frames = 0;
    };

    // Frames between two taps on the board, and the pause before pressing the next-level button.
    int TapIntervalFrames = 6;
    int TallyPauseFrames = 40;
    // Makes one wrong (mixed) tray at the start of every level, so the tray's rejection is played too.
    bool WrongTrayPerLevel = false;

    std::function<void(const LevelReport&)> OnLevelReport;
    // Once per level, when the tally has been on screen for TallyPauseFrames, just before the bot presses
    // its next-level button (the last moment the tally is whole: the press starts the flash).
    std::function<void()> OnTallyShown;

    // When set, each tap (a screen position) is handed to it instead of being injected: a browser's page
    // performs it as a touch on the page, so the tap takes the platform's whole way in.
    std::function<void(glm::vec2)> TapHandler;

    // The board camera; found by name when unset.
    Engine::Ref<Engine::Camera> boardCamera;

    // Finds the game's board, tray, tally screen, controller and board camera; true when all are there.
    bool FindGame();

    // The screen position of column c's tap area, as the board camera shows it.
    glm::vec2 ColumnScreenPosition(int column) const;
    // The centre of the next-level button on screen.
    glm::vec2 NextLevelButtonScreenPosition() const;

    // Why the bot stopped playing (a board beyond its planner's budget); empty while it plays.
    const std::string& GaveUp() const { return gaveUp; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayBoard();
    void PlayTally();
    GirlController* CurrentGirl() const;
    void Replan();
    void Tap(glm::vec2 screen);
    void OnMatched(TileType type);
    void OnReturned(GameTile* tile);
    void OnLevelCompleted(int number);

    Engine::Ref<GleamLevelController> controller;
    Engine::Ref<TilesController> board;
    Engine::Ref<ResultController> tray;
    Engine::Ref<TallyScreen> tallyScreen;

    std::vector<int> plan;
    std::size_t planStep = 0;
    int pendingColumn = -1;     // the column of the last tap, until the board takes its tile
    std::size_t pendingHeight = 0;
    int framesSinceTap = 0;
    int tallyFrames = 0;
    bool pressedNext = false;

    LevelReport current;
    int returnedTiles = 0;
    bool wrongTrayMade = false;
    std::string gaveUp;
};
