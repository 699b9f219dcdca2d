/*
 * Reports a player's touch of the object beside it to the controller, passing itself along so that
 * the controller gets the power-up that was hit. The lookup in Awake comes first; without an
 * object nothing is subscribed.
 */
#include "Trellis/Runner/PowerUp.h"

#include "Trellis/Runner/RunnerController.h"
#include "Trellis/Runner/RunnerObjectLookup.h"

namespace Marlow::Trellis::Runner {

void PowerUp::Awake() { interactableObject.Reset(FindInteractableObject(*this)); }

void PowerUp::OnEnable() {
    if (InteractableObject* object = interactableObject.Get()) object->OnPlayerHit.AddListener(this, &PowerUp::OnPlayerHit);
}

void PowerUp::OnDisable() {
    if (InteractableObject* object = interactableObject.Get())
        object->OnPlayerHit.RemoveListener(this, &PowerUp::OnPlayerHit);
}

void PowerUp::OnPlayerHit(RunnerController* runnerController) {
    if (runnerController) runnerController->PowerUpHit(this);
}

}  // namespace Marlow::Trellis::Runner
