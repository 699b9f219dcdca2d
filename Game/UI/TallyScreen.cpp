#include "Game/UI/TallyScreen.h"

#include "engine/core/Errors.h"

void TallyScreen::Play() {
    SetActive(true);
    RequireAnimator().SetTrigger(tallyIn);
}

void TallyScreen::Reset() {
    RequireAnimator().SetTrigger(tallyOut);
    SetActive(false);
}

Engine::Animator& TallyScreen::RequireAnimator() const {
    if (Engine::Animator* found = animator.Get()) return *found;
    throw Engine::MissingReferenceError("The tally screen '" + GetName() + "' has no animator (set 'animator').");
}
