#pragma once
// PowerUp: beside an InteractableObject. The runner touching it is reported to the RunnerController
// (OnPowerUpHit), where the game gives the power-up's effect.
#include "Trellis/Runner/InteractableObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class PowerUp : public Engine::Component {
public:
    InteractableObject* GetInteractableObject() const { return interactableObject.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerHit(RunnerController* runnerController);

    Engine::Ref<InteractableObject> interactableObject;
};

}  // namespace Marlow::Trellis::Runner
