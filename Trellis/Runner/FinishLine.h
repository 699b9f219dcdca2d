#pragma once
// FinishLine: beside an InteractableObject, which it enables before its first frame (the finish needs
// no start of the run to be armed). The runner touching it raises the RunnerController's OnFinishRun.
#include "Trellis/Runner/InteractableObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class FinishLine : public Engine::Component {
public:
    InteractableObject* GetInteractableObject() const { return interactableObject.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPlayerHit(RunnerController* runnerController);

    Engine::Ref<InteractableObject> interactableObject;
};

}  // namespace Marlow::Trellis::Runner
