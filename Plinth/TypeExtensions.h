#pragma once
// IsAssignableToGenericType<Given, Generic>: whether Given is, or publicly derives from, some
// specialisation of the class template Generic. C++ keeps no generic type information at run time, so
// this is the compile-time form of the question.
//
//   static_assert(TypeExtensions::IsAssignableToGenericType<SFXManager, SingletonBehaviour>);
#include <type_traits>

namespace Marlow::Plinth::TypeExtensions {

namespace detail {
template <template <typename...> class Generic, typename... Args>
std::true_type ConvertsToSpecialisation(const Generic<Args...>*);
template <template <typename...> class Generic>
std::false_type ConvertsToSpecialisation(...);
}  // namespace detail

template <typename Given, template <typename...> class Generic>
inline constexpr bool IsAssignableToGenericType =
    decltype(detail::ConvertsToSpecialisation<Generic>(static_cast<const std::remove_cvref_t<Given>*>(nullptr)))::value;

}  // namespace Marlow::Plinth::TypeExtensions
