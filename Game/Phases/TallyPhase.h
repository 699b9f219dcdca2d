#pragma once
// TallyPhase: the end of a won level. On entry: tally cameras, the girl's next win pose (0, 1, 2, 0, ...
// over the tallies of a run), the next-level button listened to, and the tally screen shown.
// A click of the button flashes the screen; once the flash covers it, the tally screen is hidden and the
// phase completes, while the flash holds and fades out over the change of phase.
//
// The screen's unlock progress is refreshed, animated, from the level just won: the way to the next
// girl, or the girl this level has earned in full colour.
//
// Further clicks while the flash runs are ignored: one click completes one tally.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "Game/Effects/FlashEffectFix.h"
#include "Game/Girl/GirlController.h"
#include "Game/UI/TallyScreen.h"
#include "Trellis/Levels/LevelPhase.h"

class TallyPhase : public Marlow::Trellis::Levels::LevelPhase {
public:
    // Set in the scene.
    Engine::Ref<FlashEffectFix> flashEffect;

    void InjectFromBB() override;
    void OnLevelReset() override;

    // The win pose the next tally shows is WinPoseIndex() mod 3.
    std::uint32_t WinPoseIndex() const { return winPoseIndex; }

protected:
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

private:
    void OnNextLevelClicked();
    Engine::Routine DoComplete();
    // Asks for the next level's pictures once the tally's own first frames are drawn, so they are made
    // while the player looks at the tally (Next asks at once if it comes first).
    Engine::Routine RasterNextLevelSoon();
    void RasterNextLevelAhead();
    void Unsubscribe();
    void RefreshUnlockProgress(TallyScreen& screen);

    Engine::Ref<TallyScreen> tallyScreen;
    Engine::Ref<GirlController> girlController;
    Engine::Ref<Engine::UI::Button> subscribedButton;
    std::uint32_t winPoseIndex = 0;
    bool completing = false;
    bool askedNextLevel = false;
};
