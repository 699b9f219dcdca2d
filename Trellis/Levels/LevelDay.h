#pragma once
#include <utility>
#include <vector>

#include "Trellis/Levels/Level.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

// One day of a series: its levels in play order. An engine object so that the level controller can put
// the current day on the level's blackboard. Moving a day (as its series' list grows while loading) makes
// a new object: references to the old one read as null.
class LevelDay : public Engine::Object {
public:
    LevelDay() : Object("LevelDay") {}
    LevelDay(LevelDay&& other) noexcept
        : Object(other.GetName()), DontShowDayUI(other.DontShowDayUI), Levels(std::move(other.Levels)) {}
    LevelDay& operator=(LevelDay&& other) noexcept {
        DontShowDayUI = other.DontShowDayUI;
        Levels = std::move(other.Levels);
        return *this;
    }

    bool DontShowDayUI = false;
    std::vector<Engine::Ref<Level>> Levels;

    bool IsLevelFirst(const Level* level) const { return !Levels.empty() && Levels.front().Get() == level; }
    bool IsLevelLast(const Level* level) const { return !Levels.empty() && Levels.back().Get() == level; }

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::Levels
