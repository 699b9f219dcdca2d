/*
 * Passes phase changes on to a controller on the same entity. Awake finds that controller and
 * registers the component under its listed phase types. Each entry or exit hook then acts only if
 * enableOn or disableOn names its moment, while a level reset disables the controller whatever
 * those settings are.
 */
#include "Trellis/Levels/PhaseComponent.h"

#include "Trellis/Levels/PhaseComponentRegistry.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::Levels {

IPhaseComponentController* PhaseComponent::PhaseComponentController() const {
    return dynamic_cast<IPhaseComponentController*>(controller.Get());
}

void PhaseComponent::Awake() {
    // The first component that implements the interface is taken; a second one on the same entity
    // is not driven.
    for (Engine::Component* candidate : GetEntity()->GetComponents<Engine::Component>())
        if (dynamic_cast<IPhaseComponentController*>(candidate)) {
            controller.Reset(candidate);
            break;
        }
    if (!controller)
        Engine::Log::Error("You are using a PhaseComponent that doesn't control anything. Probably missing a controller.",
                           this);
    // Registration happens even without a controller; the hooks then stop at the null checks in
    // EnableController and DisableController.
    for (const PhaseType& type : levelPhases) PhaseComponentRegistry::Instance().RegisterPhaseComponent(type, this);
}

void PhaseComponent::OnBeforeEnter() {
    if (enableOn == EnableOn::BeforeEnter) EnableController();
}

void PhaseComponent::OnAfterEnter() {
    if (enableOn == EnableOn::AfterEnter) EnableController();
}

void PhaseComponent::OnBeforeExit() {
    if (disableOn == DisableOn::BeforeExit) DisableController();
}

void PhaseComponent::OnAfterExit() {
    if (disableOn == DisableOn::AfterExit) DisableController();
}

void PhaseComponent::OnLevelReset() { DisableController(); }

void PhaseComponent::EnableController() {
    if (IPhaseComponentController* c = PhaseComponentController()) c->Enable();
}

void PhaseComponent::DisableController() {
    if (IPhaseComponentController* c = PhaseComponentController()) c->Disable();
}

}  // namespace Marlow::Trellis::Levels
