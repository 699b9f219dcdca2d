#pragma once
// ISelectorButtonData: what a selector's data point must offer: a name (also its text form in errors and
// the suffix of its video offer's location) and a lock type. Data points are kept as values, compared
// with == and hashed with std::hash, so a game's data type supplies both (a pointer or Ref type does).
#include <concepts>
#include <functional>
#include <string>

#include "Trellis/UI/Selectors/SelectorLockType.h"

namespace Marlow::Trellis::UI {

template <typename T>
concept ISelectorButtonData = std::equality_comparable<T> && requires(const T& data) {
    { data.Name() } -> std::convertible_to<std::string>;
    { data.LockType() } -> std::convertible_to<SelectorLockType>;
    { std::hash<T>{}(data) } -> std::convertible_to<std::size_t>;
};

}  // namespace Marlow::Trellis::UI
