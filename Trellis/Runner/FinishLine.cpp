/*
 * Turns a player's touch of the object beside it into the end of the run. Awake finds the object,
 * which the other methods need. Start enables it, because an object that is not enabled reports no
 * player hit.
 */
#include "Trellis/Runner/FinishLine.h"

#include "Trellis/Runner/RunnerController.h"
#include "Trellis/Runner/RunnerObjectLookup.h"

namespace Marlow::Trellis::Runner {

void FinishLine::Awake() { interactableObject.Reset(FindInteractableObject(*this)); }

void FinishLine::Start() {
    if (InteractableObject* object = interactableObject.Get()) object->Enable();
}

void FinishLine::OnEnable() {
    if (InteractableObject* object = interactableObject.Get())
        object->OnPlayerHit.AddListener(this, &FinishLine::OnPlayerHit);
}

void FinishLine::OnDisable() {
    if (InteractableObject* object = interactableObject.Get())
        object->OnPlayerHit.RemoveListener(this, &FinishLine::OnPlayerHit);
}

void FinishLine::OnPlayerHit(RunnerController* runnerController) {
    if (runnerController) runnerController->FinishRun();
}

}  // namespace Marlow::Trellis::Runner
