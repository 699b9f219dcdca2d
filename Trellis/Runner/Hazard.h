#pragma once
// Hazard: beside an InteractableObject. The runner touching it is reported to the RunnerController
// (OnHazardHit); a fader touching it fades it away (Fader::Fade), after which it cannot be touched.
#include "Trellis/Runner/InteractableObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class Hazard : public Engine::Component {
public:
    InteractableObject* GetInteractableObject() const { return interactableObject.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerHit(RunnerController* runnerController);
    void OnFaderHit(Fader* fader);

    Engine::Ref<InteractableObject> interactableObject;
};

}  // namespace Marlow::Trellis::Runner
