/*
 * Guides the player along a planned list of columns. Enable computes the plan from the board and
 * the tray, subscribes to both and places the hand; each correct tap advances step, and LateUpdate
 * keeps the hand on its tile in between. A wrong tap, a match, the end of the plan or Disable
 * leads to StopGuiding. While guiding is true, step must be a valid index into plan, which
 * PointedColumn relies on.
 */
#include "Game/UI/FirstTapHint.h"

#include "Game/Autoplay/MatchPlanner.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Game/UI/TutorialHints.h"
#include "Trellis/Levels/LevelPhase.h"

void FirstTapHint::Enable() {
    GleamLevelController* controller = GleamLevelController::Instance();
    if (!controller || !tutorialManager || !board || !tray || !boardCamera) return;
    if (controller->GetCurrentGlobalLevelIndex() != 0) return;
    auto* phase = dynamic_cast<Marlow::Trellis::Levels::LevelPhase*>(controller->GetCurrentPhase());
    if (!phase) return;

    const MatchPlanner::Board layout = board->TileKinds();
    plan = MatchPlanner::Plan(layout, tray->TilePositions.size(), tray->Hints());
    if (plan.empty()) return;
    // Both are set before the first PointAtNextColumn, which reads plan[step] and may itself end
    // the guiding.
    step = 0;
    guiding = true;
    Subscribe(true);
    PointAtNextColumn();
    tutorialManager->ShowTapTutorial(phase);
}

void FirstTapHint::Disable() { StopGuiding(); }

void FirstTapHint::LateUpdate() {
    if (guiding) PointAtNextColumn();
}

void FirstTapHint::OnDestroy() { Subscribe(false); }

// With the plan {2, 0}, a tap on column 2 moves step to 1 and the hand to column 0; a tap on
// column 0 then makes step 2, the plan's size, and ends the guiding.
void FirstTapHint::OnTileSelected(GameTile* tile) {
    if (!guiding) return;
    if (!tile || tile->Index.x != plan[step]) {
        StopGuiding();
        return;
    }
    if (++step >= plan.size()) {
        StopGuiding();
        return;
    }
    PointAtNextColumn();
}

void FirstTapHint::OnTilesMatched(TileType) { StopGuiding(); }

void FirstTapHint::PointAtNextColumn() {
    const auto& columns = board->Tiles();
    const int column = plan[step];
    if (column < 0 || static_cast<std::size_t>(column) >= columns.size() || columns[column].empty() ||
        !columns[column].back() || !tutorialManager->TapTutorial) {
        StopGuiding();
        return;
    }
    const glm::vec3 top = columns[column].back()->GetTransform()->position();
    PlaceTutorialAt(*tutorialManager->TapTutorial, glm::vec2(boardCamera->WorldToScreenPoint(top)));
}

void FirstTapHint::StopGuiding() {
    // Remembered so that a repeated stop, such as Disable after a match, does not hide the
    // tutorial again.
    const bool wasGuiding = guiding;
    guiding = false;
    Subscribe(false);
    if (wasGuiding && tutorialManager && tutorialManager->TapTutorial) tutorialManager->HideTapTutorial();
}

void FirstTapHint::Subscribe(bool on) {
    if (on == subscribed) return;
    subscribed = on;
    if (on) {
        board->OnTileSelected.AddListener(this, &FirstTapHint::OnTileSelected);
        tray->OnTilesMatched.AddListener(this, &FirstTapHint::OnTilesMatched);
        return;
    }
    // The references are checked again because the board or tray may be gone by the time of
    // OnDestroy; adding relies on the checks in Enable.
    if (TilesController* b = board.Get()) b->OnTileSelected.RemoveListener(this, &FirstTapHint::OnTileSelected);
    if (ResultController* t = tray.Get()) t->OnTilesMatched.RemoveListener(this, &FirstTapHint::OnTilesMatched);
}
