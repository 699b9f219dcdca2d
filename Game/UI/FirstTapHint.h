#pragma once
// FirstTapHint: during the play phase of the series' first level, the tap hint's hand shows the player
// which column to tap, tap after tap along a plan that clears the board, until the first match; then it
// is gone. It follows the play phase as a phase-component controller (enabled after the phase is entered,
// disabled before it is left). The first visit shows the hand at once; later visits (the series wrapped
// round, or the game was started again on that level) show it after the hints' delay with a fade.
// A tap off the plan hides it for the rest of the visit: the player is finding their own way.
#include <vector>

#include "Game/Result/ResultController.h"
#include "Game/Tiles/TilesController.h"
#include "Trellis/Levels/IPhaseComponentController.h"
#include "Trellis/UI/Tutorial/TutorialManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class FirstTapHint : public Engine::Component, public Marlow::Trellis::Levels::IPhaseComponentController {
public:
    Engine::Ref<Marlow::Trellis::UI::TutorialManager> tutorialManager;
    Engine::Ref<TilesController> board;
    Engine::Ref<ResultController> tray;
    Engine::Ref<Engine::Camera> boardCamera;

    void Enable() override;
    void Disable() override;

    // The column the hand shows, or -1 while it is not showing the way.
    int PointedColumn() const { return guiding ? plan[step] : -1; }

protected:
    // The board and its camera may still be settling when play starts: the hand follows its tile.
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnTileSelected(GameTile* tile);
    void OnTilesMatched(TileType type);
    void PointAtNextColumn();
    void StopGuiding();
    void Subscribe(bool on);

    std::vector<int> plan;
    std::size_t step = 0;
    bool guiding = false;
    bool subscribed = false;
};
