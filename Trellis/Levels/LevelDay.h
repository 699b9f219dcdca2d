#pragma once
#include <vector>

#include "Trellis/Levels/Level.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

// One day of a series: its levels in play order.
class LevelDay {
public:
    bool DontShowDayUI = false;
    std::vector<Engine::Ref<Level>> Levels;

    bool IsLevelFirst(const Level* level) const { return !Levels.empty() && Levels.front().Get() == level; }
    bool IsLevelLast(const Level* level) const { return !Levels.empty() && Levels.back().Get() == level; }

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::Levels
