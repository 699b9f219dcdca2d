#pragma once
// BoardTestDriver: plays a board, its tray and (when one is set) a girl together without the level flow,
// for the "BoardTest" scene. At Start it does what a level's set-up and its play phase do: the tray gets
// the hints, the board the layout, the board is attached to the tray and the girl, and the five
// subscriptions of play are made. A match starts the girl's makeover (or, with no girl, counts as one
// that ended at once); a second after a makeover ends on an empty board, the layout is laid out again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "Game/Tiles/TileType.h"
#include "Game/Tiles/TilesData.h"

class GirlController;
class ResultController;
class TilesController;

class BoardTestDriver : public Engine::Component {
public:
    // Set by the scene builder.
    Engine::Ref<TilesController> board;
    Engine::Ref<ResultController> tray;
    Engine::Ref<GirlController> girl;  // optional
    TilesData layout;
    std::vector<TileType> hints;

    // Hints and layout again, as at a new level.
    void SetUpLevel();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnTilesMatched(TileType type);
    void OnAnimationDone();
    Engine::Routine NextLevelRoutine();
    TilesController& Board() const;
    ResultController& Tray() const;

    bool subscribed = false;
};
