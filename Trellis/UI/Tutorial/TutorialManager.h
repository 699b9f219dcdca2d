#pragma once
// TutorialManager: the scene's eight gesture hints. Its operations take the current level phase and are
// wired to phase events in the scene; each show uses the shared TutorialSettings' delay and fade. The
// entity keeps a SafeArea (added when missing) so the hints stay clear of notches.
#include "Plinth/BB/StoredBehaviour.h"
#include "Trellis/UI/Tutorial/Tutorial.h"
#include "Trellis/UI/Tutorial/TutorialSettings.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::UI {

class TutorialManager : public Plinth::BB::StoredBehaviour {
public:
    Engine::Ref<Tutorial> SinTutorial;
    Engine::Ref<Tutorial> InfinityTutorial;
    Engine::Ref<Tutorial> TapTutorial;
    Engine::Ref<Tutorial> SwipeDownTutorial;
    Engine::Ref<Tutorial> SwipeUpTutorial;
    Engine::Ref<Tutorial> PinchTutorial;
    Engine::Ref<Tutorial> TinderTutorial;
    Engine::Ref<Tutorial> PointTutorial;

    void ShowTutorial(Tutorial* tutorial, Levels::LevelPhase* levelPhase);
    void HideTutorial(Tutorial* tutorial);

    void ShowSinTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(SinTutorial.Get(), levelPhase); }
    void HideSinTutorial() { HideTutorial(SinTutorial.Get()); }
    void ShowInfinityTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(InfinityTutorial.Get(), levelPhase); }
    void HideInfinityTutorial() { HideTutorial(InfinityTutorial.Get()); }
    void ShowTapTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(TapTutorial.Get(), levelPhase); }
    void HideTapTutorial() { HideTutorial(TapTutorial.Get()); }
    void ShowSwipeDownTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(SwipeDownTutorial.Get(), levelPhase); }
    void HideSwipeDownTutorial() { HideTutorial(SwipeDownTutorial.Get()); }
    void ShowSwipeUpTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(SwipeUpTutorial.Get(), levelPhase); }
    void HideSwipeUpTutorial() { HideTutorial(SwipeUpTutorial.Get()); }
    void ShowPinchTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(PinchTutorial.Get(), levelPhase); }
    void HidePinchTutorial() { HideTutorial(PinchTutorial.Get()); }
    void ShowTinderTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(TinderTutorial.Get(), levelPhase); }
    void HideTinderTutorial() { HideTutorial(TinderTutorial.Get()); }
    void ShowPointTutorial(Levels::LevelPhase* levelPhase) { ShowTutorial(PointTutorial.Get(), levelPhase); }
    void HidePointTutorial() { HideTutorial(PointTutorial.Get()); }

protected:
    void Awake() override;

private:
    Engine::Ref<TutorialSettings> settings;
};

}  // namespace Marlow::Trellis::UI
