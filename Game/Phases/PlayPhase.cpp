/*
 * Wires the board, the tray and the girl together for as long as the player plays, and decides
 * after each makeover whether the level goes on. A tapped tile travels from board to tray, a match
 * from tray to girl, and the end of her animation comes back here. The board and the tray are
 * required and raise an error when absent, while the girl may be null. Subscriptions are guarded
 * by one flag, so adding or removing them twice is harmless.
 */
#include "Game/Phases/PlayPhase.h"

#include "Game/Cameras/CamerasManager.h"
#include "Game/Phases/RequireInjected.h"
#include "Plinth/BB/Blackboard.h"

void PlayPhase::InjectFromBB() {
    Marlow::Plinth::BB::Blackboard& bb = RequireBB();
    tilesController.Reset(bb.Get<TilesController>());
    resultController.Reset(bb.Get<ResultController>());
    girlController.Reset(bb.Get<GirlController>());
    gleamLevel.Reset(bb.Get<GleamLevel>());
}

Engine::Routine PlayPhase::OnEnter() {
    TilesController& board = RequireInjected(tilesController, GetName());
    board.SetResultController(&RequireInjected(resultController, GetName()));
    // Passed on even when null, since a level may be played without a girl.
    board.SetGirlController(girlController.Get());
    if (CamerasManager* cameras = CamerasManager::Instance()) cameras->SetDefaultCameras();
    AddListeners();
    co_return;
}

Engine::Routine PlayPhase::OnExit() {
    RemoveListeners();
    co_return;
}

void PlayPhase::OnLevelReset() {
    // A level loaded while this phase was current (the debug menu) leaves no stale subscription behind.
    RemoveListeners();
}

void PlayPhase::AddListeners() {
    // Drops an earlier set first, so entering twice cannot make one tap add its tile twice.
    RemoveListeners();
    TilesController& board = RequireInjected(tilesController, GetName());
    ResultController& tray = RequireInjected(resultController, GetName());
    board.OnTileSelected.AddListener(&tray, &ResultController::AddResultTile);
    tray.OnTileReturned.AddListener(&board, &TilesController::OnTileReturned);
    tray.OnTilesMatched.AddListener(this, &PlayPhase::OnTilesMatched);
    if (GirlController* girl = girlController.Get()) {
        girl->OnAnimationDone.AddListener(this, &PlayPhase::OnAnimationDone);
        girl->OnAnimationDone.AddListener(&tray, &ResultController::OnGirlAnimationDone);
    }
    // Kept apart from girlController, which a later injection may point at another girl.
    subscribedGirl = girlController;
    listening = true;
}

void PlayPhase::RemoveListeners() {
    if (!listening) return;
    listening = false;
    TilesController* board = tilesController.Get();
    ResultController* tray = resultController.Get();
    // Each removal between board and tray needs both ends: one owns the event, the other is the
    // listener to take off it.
    if (board && tray) board->OnTileSelected.RemoveListener(tray, &ResultController::AddResultTile);
    if (board && tray) tray->OnTileReturned.RemoveListener(board, &TilesController::OnTileReturned);
    if (tray) tray->OnTilesMatched.RemoveListener(this, &PlayPhase::OnTilesMatched);
    if (GirlController* girl = subscribedGirl.Get()) {
        girl->OnAnimationDone.RemoveListener(this, &PlayPhase::OnAnimationDone);
        if (tray) girl->OnAnimationDone.RemoveListener(tray, &ResultController::OnGirlAnimationDone);
    }
    subscribedGirl = nullptr;
}

// Runs inside the tray's Match, before the tray is emptied, so nothing here may count on free
// slots yet.
void PlayPhase::OnTilesMatched(TileType type) {
    if (CamerasManager* cameras = CamerasManager::Instance()) cameras->SetZoomedCameras();
    if (GirlController* girl = girlController.Get()) {
        girl->PlayMatchAnimation(type);
        return;
    }
    // No girl to make over: the makeover ends at the next frame, outside the tray's judgement.
    StartCoroutine(EndMakeoverWithoutGirl());
}

Engine::Routine PlayPhase::EndMakeoverWithoutGirl() {
    co_await Engine::NextFrame();
    // Phase first, tray second, the same order in which the girl's own event reaches them.
    OnAnimationDone();
    if (ResultController* tray = resultController.Get()) tray->OnGirlAnimationDone();
}

void PlayPhase::OnAnimationDone() {
    // When the board is used up the phase completes and the cameras stay zoomed; otherwise they go
    // back for the next match.
    if (RequireInjected(tilesController, GetName()).CheckIfAllTilesUsed()) {
        CompletePhase();
        return;
    }
    if (CamerasManager* cameras = CamerasManager::Instance()) cameras->SetDefaultCameras();
}
