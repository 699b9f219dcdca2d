/*
 * Routes the two touch events of the object beside it: a player hit goes to the controller
 * together with this hazard, a fader hit goes back to the fader. Both listeners depend on the
 * lookup in Awake and last from OnEnable to OnDisable.
 */
#include "Trellis/Runner/Hazard.h"

#include "Trellis/Runner/Fader.h"
#include "Trellis/Runner/RunnerController.h"
#include "Trellis/Runner/RunnerObjectLookup.h"

namespace Marlow::Trellis::Runner {

void Hazard::Awake() { interactableObject.Reset(FindInteractableObject(*this)); }

void Hazard::OnEnable() {
    if (InteractableObject* object = interactableObject.Get()) {
        object->OnPlayerHit.AddListener(this, &Hazard::OnPlayerHit);
        object->OnFaderHit.AddListener(this, &Hazard::OnFaderHit);
    }
}

void Hazard::OnDisable() {
    if (InteractableObject* object = interactableObject.Get()) {
        object->OnPlayerHit.RemoveListener(this, &Hazard::OnPlayerHit);
        object->OnFaderHit.RemoveListener(this, &Hazard::OnFaderHit);
    }
}

void Hazard::OnPlayerHit(RunnerController* runnerController) {
    if (runnerController) runnerController->HazardHit(this);
}

void Hazard::OnFaderHit(Fader* fader) {
    // Fading starts at the hazard's own entity and goes down; renderers on a parent stay visible.
    if (fader) fader->Fade(GetEntity());
}

}  // namespace Marlow::Trellis::Runner
