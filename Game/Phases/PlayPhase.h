#pragma once
// PlayPhase: the player plays the board. On entry the board is attached to the tray and the girl, the
// cameras go to their default set and five subscriptions are made, in this order:
//   board.OnTileSelected   -> tray.AddResultTile
//   tray.OnTileReturned    -> board.OnTileReturned
//   tray.OnTilesMatched    -> this.OnTilesMatched      (cameras zoom, the girl plays the makeover)
//   girl.OnAnimationDone   -> this.OnAnimationDone     (complete when the board is empty, else default cameras)
//   girl.OnAnimationDone   -> tray.OnGirlAnimationDone (the next hint fades in)
// so the girl's event reaches the phase first and the tray second. On exit the same five are removed.
//
// A level whose girl failed to load (logged at its set-up) still plays: a match then counts as a
// makeover that ended at once, so the level can be finished.
#include "engine/core/Ref.h"
#include "Game/Girl/GirlController.h"
#include "Game/Levels/GleamLevel.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/TileType.h"
#include "Game/Tiles/TilesController.h"
#include "Trellis/Levels/LevelPhase.h"

class PlayPhase : public Marlow::Trellis::Levels::LevelPhase {
public:
    void InjectFromBB() override;
    void OnLevelReset() override;

protected:
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

private:
    void AddListeners();
    void RemoveListeners();
    void OnTilesMatched(TileType type);
    void OnAnimationDone();
    Engine::Routine EndMakeoverWithoutGirl();

    Engine::Ref<TilesController> tilesController;
    Engine::Ref<ResultController> resultController;
    Engine::Ref<GirlController> girlController;
    Engine::Ref<GleamLevel> gleamLevel;
    // The girl whose event was subscribed to, so exit unsubscribes from the same one.
    Engine::Ref<GirlController> subscribedGirl;
    bool listening = false;
};
