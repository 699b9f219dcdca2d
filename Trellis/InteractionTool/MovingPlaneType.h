#pragma once
// MovingPlaneType: the plane an interaction tool is dragged on.
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Marlow::Trellis::InteractionTool {

enum class MovingPlaneType {
    Camera = 0,  // facing the main camera, a fixed distance in front of it
    Table = 1,   // horizontal, at a fixed height
    Custom = 2,  // any normal through any point
};

}  // namespace Marlow::Trellis::InteractionTool

template <>
struct Engine::EnumNames<Marlow::Trellis::InteractionTool::MovingPlaneType> {
    static constexpr std::string_view names[] = {"Camera", "Table", "Custom"};
};
