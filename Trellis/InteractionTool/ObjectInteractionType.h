#pragma once
// ObjectInteractionType: whether an interaction tool lands on the surfaces under it or keeps to its plane.
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Marlow::Trellis::InteractionTool {

enum class ObjectInteractionType {
    SnapToObject = 0,
    StayOnMovingPlane = 1,
};

}  // namespace Marlow::Trellis::InteractionTool

template <>
struct Engine::EnumNames<Marlow::Trellis::InteractionTool::ObjectInteractionType> {
    static constexpr std::string_view names[] = {"SnapToObject", "StayOnMovingPlane"};
};
