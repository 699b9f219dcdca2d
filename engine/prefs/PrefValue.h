#pragma once
// One stored preference: exactly one of an int, a float or a string. A key holds one value of one kind;
// storing another kind under the same key replaces both the value and its kind.
#include <string>
#include <variant>

namespace Engine {

using PrefValue = std::variant<int, float, std::string>;

}  // namespace Engine
