/*
 * Switches one hint's canvas and animator on and off, and chooses between showing at once and a
 * delayed fade. Stored preferences remember each phase, and tutorialRoutine holds the pending wait
 * so that a hide or a new delayed show can stop it.
 */
#include "Trellis/UI/Tutorial/Tutorial.h"

#include "Trellis/Levels/LevelPhase.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::UI {

namespace {

template <typename T>
T* FindOrAdd(Engine::Entity* entity) {
    if (T* found = entity->GetComponent<T>()) return found;
    return entity->AddComponent<T>();
}

}  // namespace

void Tutorial::Awake() {
    canvas.Reset(FindOrAdd<Engine::UI::Canvas>(GetEntity()));
    canvasGroup.Reset(FindOrAdd<Engine::UI::CanvasGroup>(GetEntity()));
    animator.Reset(FindOrAdd<Engine::Animator>(GetEntity()));
    // The hint starts hidden, and this also raises OnHide once.
    HideTutorial();
}

std::string Tutorial::KeyFor(const Levels::LevelPhase* levelPhase) const {
    if (!levelPhase) throw Engine::ArgumentError("Tutorial '" + GetName() + "' was asked about no level phase.");
    const std::string hint = animator ? animator->GetEntity()->GetName() : GetEntity()->GetName();
    return levelPhase->GetEntity()->GetName() + "/" + hint;
}

// The first call for a phase stores 1 and answers false; the next answers true. A call from
// outside ShowTutorial therefore uses up the immediate show.
bool Tutorial::HasTutorialBeenShown(Levels::LevelPhase* levelPhase) {
    const std::string key = KeyFor(levelPhase);
    if (Engine::Prefs::GetInt(key, 0) != 0) return true;
    Engine::Prefs::SetInt(key, 1);
    return false;
}

void Tutorial::ShowTutorial(Levels::LevelPhase* levelPhase, float tutorialDelay, float tutorialFade) {
    if (!HasTutorialBeenShown(levelPhase)) {
        ShowNow();
        return;
    }
    StopCoroutine(tutorialRoutine);
    tutorialRoutine = StartCoroutine(FadeInRoutine(tutorialDelay, tutorialFade));
}

Engine::Routine Tutorial::FadeInRoutine(float tutorialDelay, float tutorialFade) {
    co_await Engine::WaitForSeconds(tutorialDelay);
    // Alpha drops to 0 before the canvas is enabled, or the hint would flash at full strength
    // ahead of the fade.
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    ShowNow();
    if (canvasGroup) co_await Engine::Tweens::Fade(canvasGroup.Get(), 1.0f, tutorialFade);
}

void Tutorial::ShowNow() {
    if (animator) {
        animator->SetEnabled(true);
        if (!animator->isInitialized()) animator->Rebind();
    }
    if (canvas) canvas->SetEnabled(true);
    OnShow.Invoke();
}

void Tutorial::HideTutorial() {
    StopCoroutine(tutorialRoutine);
    tutorialRoutine = {};
    // The fade must end before alpha is set back to 1, or it would go on writing over that value.
    if (canvasGroup) Engine::Tweens::KillTweensOf(canvasGroup.Get());
    if (canvas) canvas->SetEnabled(false);
    if (animator) animator->SetEnabled(false);
    if (canvasGroup) canvasGroup->alpha = 1.0f;
    OnHide.Invoke();
}

}  // namespace Marlow::Trellis::UI
