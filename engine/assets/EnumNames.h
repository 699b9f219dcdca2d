#pragma once
// EnumNames<E>: lets JSON name an enum's values. Specialise it with the names in value order (0, 1, 2...):
//
//   template <> struct Engine::EnumNames<TileType> {
//       static constexpr std::string_view names[] = {"Empty", "Wax", "Tweezers"};
//   };
//
// Without a specialisation an enum is read from its integer value only.
#include <string_view>
#include <type_traits>

namespace Engine {

template <typename E>
struct EnumNames {};

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names[0]; };

}  // namespace Engine
