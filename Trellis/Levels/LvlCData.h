#pragma once
// LvlCData: the context of the level being set up, put on the blackboard by the level controller.
#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Marlow::Trellis::Levels {

class LvlCData : public Engine::Object {
public:
    LvlCData(Engine::Entity* phaseSubjectHolder, std::optional<std::string> specialType, Engine::Transform* lvlCTransform,
             int currentDayIndex, int currentLevelInDayIndex, int levelCountInDay)
        : Object("LvlCData"),
          PhaseSubjectHolder(phaseSubjectHolder),
          SpecialType(std::move(specialType)),
          Transform(lvlCTransform),
          CurrentDayIndex(currentDayIndex),
          CurrentLevelInDayIndex(currentLevelInDayIndex),
          LevelCountInDay(levelCountInDay) {}

    Engine::Ref<Engine::Entity> PhaseSubjectHolder;
    // No value when the level is played normally; an empty string is still a special type.
    std::optional<std::string> SpecialType;
    Engine::Ref<Engine::Transform> Transform;
    int CurrentDayIndex;
    int CurrentLevelInDayIndex;
    int LevelCountInDay;

    bool IsSpecial() const { return SpecialType.has_value(); }
};

}  // namespace Marlow::Trellis::Levels
