#include "Trellis/Runner/InteractableObject.h"

#include "Plinth/LayerMaskExtensions.h"
#include "Trellis/Runner/Fader.h"
#include "Trellis/Runner/RunnerController.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"

namespace Marlow::Trellis::Runner {

void InteractableObject::Enable() {
    if (isEnabled) return;
    isEnabled = true;
    OnObjectEnabled.Invoke();
}

void InteractableObject::OnTriggerEnter(Engine::Collider* other) {
    if (!other) return;
    const int layer = other->layer();
    // The flags are set before the events go out, so a listener that moves things cannot make a second hit.
    if (isEnabled && !alreadyHitPlayer && Plinth::LayerMaskExtensions::HasLayer(Player, layer)) {
        if (auto* runner = other->GetEntity()->GetComponentInParent<RunnerController>()) {
            alreadyHitPlayer = true;
            OnPlayerHit.Invoke(runner);
        }
    }
    // The player's listeners may have destroyed the other collider.
    if (!Engine::Object::IsAlive(other)) return;
    if (!alreadyHitFader && Plinth::LayerMaskExtensions::HasLayer(Fader, layer)) {
        if (auto* fader = other->GetEntity()->GetComponentInParent<Runner::Fader>()) {
            alreadyHitFader = true;
            OnFaderHit.Invoke(fader);
        }
    }
}

}  // namespace Marlow::Trellis::Runner
