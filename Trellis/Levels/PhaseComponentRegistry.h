#pragma once
// PhaseComponentRegistry: which phase components follow which LevelPhase type, for the whole process.
//
// Components register themselves when created and are never unregistered; the registry outlives scenes.
// It holds them weakly: a destroyed component is no longer returned. Lookup is by the phase's exact
// runtime type: a component registered for a base phase type is not returned for a derived one.
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Plinth/Singleton.h"
#include "Trellis/Levels/PhaseType.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class LevelPhase;
class PhaseComponent;

class PhaseComponentRegistry : public Plinth::Singleton<PhaseComponentRegistry> {
public:
    // Appends the component to the type's list. A type that is not a LevelPhase throws
    // Engine::InvalidOperationError; a component already listed for the type is warned about and not added again.
    void RegisterPhaseComponent(const PhaseType& phaseType, PhaseComponent* component);
    // The live components registered under the phase's exact type, in registration order; a new list
    // (empty when none) each call.
    std::vector<PhaseComponent*> GetComponentsForPhase(const LevelPhase* phase);

private:
    friend class Plinth::Singleton<PhaseComponentRegistry>;
    PhaseComponentRegistry() = default;

    std::unordered_map<std::type_index, std::vector<Engine::Ref<PhaseComponent>>> levelPhaseComponents;
};

}  // namespace Marlow::Trellis::Levels
