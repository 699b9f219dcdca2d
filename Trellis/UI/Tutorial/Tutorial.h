#pragma once
// Tutorial: one gesture hint (an animated hand) on a canvas of its own, switched on and off.
//
// The first time a hint is shown during a given level phase it shows at once; every later time (in that
// phase, across runs: it is remembered in the stored preferences under "<phase entity>/<animator
// entity>") it waits `tutorialDelay` seconds and then fades in, as a reminder for a player who hesitates.
// A hide during that wait cancels it. The entity needs a Canvas, a CanvasGroup and an Animator; missing
// ones are added when the hint is created.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Marlow::Trellis::Levels {
class LevelPhase;
}

namespace Marlow::Trellis::UI {

class Tutorial : public Engine::Component {
public:
    Engine::Event<> OnShow;
    Engine::Event<> OnHide;

    void ShowTutorial(Levels::LevelPhase* levelPhase, float tutorialDelay, float tutorialFade);
    void HideTutorial();
    // Whether this hint was shown in that phase before; asking marks it as shown.
    bool HasTutorialBeenShown(Levels::LevelPhase* levelPhase);

    // "<phase entity>/<animator entity>".
    std::string KeyFor(const Levels::LevelPhase* levelPhase) const;
    bool IsShowing() const { return canvas && canvas->IsEnabled(); }

protected:
    void Awake() override;

private:
    void ShowNow();
    Engine::Routine FadeInRoutine(float tutorialDelay, float tutorialFade);

    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::Animator> animator;
    Engine::RoutineHandle tutorialRoutine;
};

}  // namespace Marlow::Trellis::UI
