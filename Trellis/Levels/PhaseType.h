#pragma once
// PhaseType: a phase class named as a value, as phase components list the phases they follow.
//
//   component->levelPhases = {PhaseType::Of<PlayPhase>(), PhaseType::Of<TallyPhase>()};
//
// It carries the class's identity, its short name (for messages) and whether it is a LevelPhase, so the
// registry can refuse other types.
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "Trellis/Levels/LevelPhase.h"
#include "engine/core/TypeName.h"

namespace Marlow::Trellis::Levels {

struct PhaseType {
    std::type_index type;
    std::string name;
    bool isLevelPhase;

    template <typename T>
    static PhaseType Of() {
        return PhaseType{std::type_index(typeid(T)), Engine::ShortTypeName<T>(), std::is_base_of_v<LevelPhase, T>};
    }
};

}  // namespace Marlow::Trellis::Levels
