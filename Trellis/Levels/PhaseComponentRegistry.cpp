/*
 * Keeps a list of component references for each phase type and answers which live ones follow a
 * given phase. Both sides use a type_index as key: registration takes it from the PhaseType,
 * lookup from the phase object. Destroyed components are removed when another one registers for
 * the same type; lookup only passes over them.
 */
#include "Trellis/Levels/PhaseComponentRegistry.h"

#include <algorithm>

#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/Levels/PhaseComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Marlow::Trellis::Levels {

void PhaseComponentRegistry::RegisterPhaseComponent(const PhaseType& phaseType, PhaseComponent* component) {
    if (!phaseType.isLevelPhase)
        throw Engine::InvalidOperationError("You are trying to register a Type(" + phaseType.name +
                                            ") that does not inherit from LevelPhase. This is not allowed.");
    if (!component) throw Engine::ArgumentError("component", "No phase component to register for " + phaseType.name + ".");
    auto& list = levelPhaseComponents[phaseType.type];
    // Components destroyed since they registered are dropped here, so the lists do not grow without end.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Engine::Ref<PhaseComponent>& c) { return !c; }),
               list.end());
    const bool present = std::any_of(list.begin(), list.end(),
                                     [&](const Engine::Ref<PhaseComponent>& c) { return c.Get() == component; });
    // A component that lists the same phase type twice ends up here, so lookup still returns it
    // once.
    if (present) {
        Engine::Log::Warning("You are trying to add the " + component->GetEntity()->GetName() +
                                 " Phase Component to the " + phaseType.name + " Level Phase more than once.",
                             component);
        return;
    }
    list.emplace_back(component);
}

std::vector<PhaseComponent*> PhaseComponentRegistry::GetComponentsForPhase(const LevelPhase* phase) {
    std::vector<PhaseComponent*> live;
    if (!phase) return live;
    // LevelPhase has virtual methods, so typeid of the dereferenced pointer gives the derived
    // class. The null test above is needed because typeid throws on a dereferenced null pointer.
    auto found = levelPhaseComponents.find(std::type_index(typeid(*phase)));
    if (found == levelPhaseComponents.end()) return live;
    for (const auto& component : found->second)
        if (PhaseComponent* c = component.Get()) live.push_back(c);
    return live;
}

}  // namespace Marlow::Trellis::Levels
