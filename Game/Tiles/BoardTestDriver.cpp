/*
 * Ties a board, its tray and an optional girl together by events, and sets the level up again once
 * the board runs empty. A taken tile goes from board to tray and a refused one comes back over the
 * opposite event. A match goes through the girl's animation, or straight on without her, to the
 * check for an empty board. The board and tray have to be set before Start.
 */
#include "Game/Tiles/BoardTestDriver.h"

#include "engine/core/Errors.h"
#include "Game/Girl/GirlController.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/TilesController.h"

TilesController& BoardTestDriver::Board() const {
    if (TilesController* live = board.Get()) return *live;
    throw Engine::MissingReferenceError("BoardTestDriver has no board (TilesController) set.");
}

ResultController& BoardTestDriver::Tray() const {
    if (ResultController* live = tray.Get()) return *live;
    throw Engine::MissingReferenceError("BoardTestDriver has no tray (ResultController) set.");
}

void BoardTestDriver::SetUpLevel() {
    Tray().Reset(hints);
    // Init drops the board's tray and girl, so both are attached after it; attached earlier, they
    // would be lost and taps would take nothing.
    Board().Init(layout);
    // What the play phase does on entering.
    Board().SetResultController(tray.Get());
    Board().SetGirlController(girl.Get());
}

void BoardTestDriver::Start() {
    // Both references are fetched before the first subscription, so a missing one throws with
    // nothing subscribed.
    TilesController& tiles = Board();
    ResultController& result = Tray();
    tiles.OnTileSelected.AddListener(&result, &ResultController::AddResultTile);
    result.OnTileReturned.AddListener(&tiles, &TilesController::OnTileReturned);
    result.OnTilesMatched.AddListener(this, &BoardTestDriver::OnTilesMatched);
    if (GirlController* g = girl.Get()) {
        g->OnAnimationDone.AddListener(this, &BoardTestDriver::OnAnimationDone);
        g->OnAnimationDone.AddListener(&result, &ResultController::OnGirlAnimationDone);
    }
    subscribed = true;
    SetUpLevel();
}

void BoardTestDriver::OnDestroy() {
    if (!subscribed) return;
    if (TilesController* tiles = board.Get())
        if (ResultController* result = tray.Get()) tiles->OnTileSelected.RemoveListener(result, &ResultController::AddResultTile);
    if (ResultController* result = tray.Get()) {
        if (TilesController* tiles = board.Get()) result->OnTileReturned.RemoveListener(tiles, &TilesController::OnTileReturned);
        result->OnTilesMatched.RemoveListener(this, &BoardTestDriver::OnTilesMatched);
    }
    if (GirlController* g = girl.Get()) {
        g->OnAnimationDone.RemoveListener(this, &BoardTestDriver::OnAnimationDone);
        if (ResultController* result = tray.Get()) g->OnAnimationDone.RemoveListener(result, &ResultController::OnGirlAnimationDone);
    }
}

void BoardTestDriver::OnTilesMatched(TileType type) {
    if (GirlController* g = girl.Get()) {
        g->PlayMatchAnimation(type);
        return;
    }
    // No girl: the makeover is over at once.
    OnAnimationDone();
    // The driver's handler runs first and the tray's second, the order in which Start subscribes
    // them to the girl.
    Tray().OnGirlAnimationDone();
}

void BoardTestDriver::OnAnimationDone() {
    if (Board().CheckIfAllTilesUsed()) StartCoroutine(NextLevelRoutine());
}

Engine::Routine BoardTestDriver::NextLevelRoutine() {
    co_await Engine::WaitForSeconds(1.0f);
    // The subscriptions from Start stay in place, so only the tray and board are set up again.
    SetUpLevel();
}
