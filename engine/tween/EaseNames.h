#pragma once
// Lets data assets name an ease ("selectAnimationEase": "OutBack") through the asset reader.
#include <iterator>

#include "engine/assets/EnumNames.h"
#include "engine/tween/Ease.h"

template <>
struct Engine::EnumNames<Engine::Ease> {
    static constexpr const std::string_view (&names)[std::size(Engine::EaseNames)] = Engine::EaseNames;
};
