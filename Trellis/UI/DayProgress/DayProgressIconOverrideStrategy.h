/*
 * Pairs a replacement sprite with the condition that decides whether it applies. IconDayProgressUI
 * tries the strategies in list order and takes the first whose condition is met.
 */
#pragma once
// DayProgressIconOverrideStrategy: the empty-level sprite to use when its condition is met.
#include <memory>

#include "Trellis/UI/DayProgress/IDayProgressIconOverrideCondition.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Marlow::Trellis::UI {

struct DayProgressIconOverrideStrategy {
    Engine::Ref<Engine::Sprite> emptyLevelSprite;
    // Shared ownership means that copies of a strategy, such as those IconOverrides() returns, use
    // the same condition object. It may be null, and IconDayProgressUI then skips the strategy.
    std::shared_ptr<IDayProgressIconOverrideCondition> condition;

    const Engine::Ref<Engine::Sprite>& EmptyLevelSprite() const { return emptyLevelSprite; }
    IDayProgressIconOverrideCondition* Condition() const { return condition.get(); }

    void Read(const Engine::JsonReader& json) {
        json.Get("emptyLevelSprite", emptyLevelSprite);
        json.Get("condition", condition);
    }
};

}  // namespace Marlow::Trellis::UI
