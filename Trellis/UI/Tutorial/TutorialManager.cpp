/*
 * Passes show and hide requests to the chosen hint, adding the delay and fade time from the shared
 * settings. The hint itself decides whether to use them.
 */
#include "Trellis/UI/Tutorial/TutorialManager.h"

#include "Plinth/SafeArea/SafeArea.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Trellis::UI {

void TutorialManager::Awake() {
    if (!GetComponent<Plinth::SafeArea::SafeArea>()) GetEntity()->AddComponent<Plinth::SafeArea::SafeArea>();
    settings.Reset(TutorialSettings::GlobalInstance());
}

void TutorialManager::ShowTutorial(Tutorial* tutorial, Levels::LevelPhase* levelPhase) {
    if (!tutorial) throw Engine::MissingReferenceError("TutorialManager '" + GetName() + "' was asked to show a hint it does not have.");
    // Awake may have found no settings, so they are asked for again at the first show that needs
    // them.
    if (!settings) settings.Reset(&TutorialSettings::RequireGlobalInstance());
    tutorial->ShowTutorial(levelPhase, settings->TutorialDelay(), settings->TutorialFadeTime());
}

void TutorialManager::HideTutorial(Tutorial* tutorial) {
    if (!tutorial) throw Engine::MissingReferenceError("TutorialManager '" + GetName() + "' was asked to hide a hint it does not have.");
    tutorial->HideTutorial();
}

}  // namespace Marlow::Trellis::UI
