#pragma once
// TallyScreen: the end-of-level screen, with the next-level button. Play() shows it and starts its
// "TallyIn" animation; Reset() sends "TallyOut" and hides it. Its animator's controller
// (content/animation/ui/Tally.controller) scales and fades the panel in and out.
//
// A UIScreen, so the level's blackboard holds it under its own type.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Game/UI/GleamItemUnlockProgressionUI.h"
#include "Plinth/UI/Screens/UIScreen.h"

class TallyScreen : public Marlow::Plinth::UI::UIScreen {
public:
    // Set in the scene.
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::UI::Button> NextLevelButton;
    // The progress towards the next girl; refreshed by the tally phase each time the screen opens.
    Engine::Ref<GleamItemUnlockProgressionUI> UnlockProgress;

    // SetActive(true), then the "TallyIn" trigger.
    void Play();
    // The "TallyOut" trigger, then SetActive(false).
    void Reset();
    // Asks for the screen's pictures at the size they have once it is fully shown, so its first frames
    // (scaling in from smaller) draw them without waiting; at level set-up, while the screen is hidden.
    void RasterPicturesAhead() const;

private:
    Engine::Animator& RequireAnimator() const;

    const int tallyIn = Engine::Animator::StringToHash("TallyIn");
    const int tallyOut = Engine::Animator::StringToHash("TallyOut");
};
