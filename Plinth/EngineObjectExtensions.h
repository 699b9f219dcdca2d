#pragma once
// Safe calls on engine objects that may be null or destroyed.
//
//   EngineObjectExtensions::Safe(screenRef, [](UIScreen& s) { s.SetActive(false); });
//   int count = EngineObjectExtensions::Safe(listRef, [](ItemList& l) { return l.Count(); });  // 0 if gone
//
// Liveness can only be told through a Ref (a raw pointer to a destroyed object dangles), so these take
// one; a raw pointer must be null or live.
#include <functional>
#include <type_traits>

#include "engine/core/Ref.h"

namespace Marlow::Plinth::EngineObjectExtensions {

namespace detail {
template <typename F>
struct IsStdFunction : std::false_type {};
template <typename S>
struct IsStdFunction<std::function<S>> : std::true_type {};

// Only pointers and std::function can be empty; a lambda or function object is always there.
template <typename F>
bool IsGiven(const F& f) {
    if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F>)
        return f != nullptr;
    else if constexpr (IsStdFunction<F>::value)
        return static_cast<bool>(f);
    else
        return true;
}
}  // namespace detail

// Runs func on value when func is given and value is neither null nor destroyed; returns func's result,
// or the result type's default value when it did not run.
template <typename T, typename F>
auto Safe(const Engine::Ref<T>& value, F&& func) -> std::invoke_result_t<F&, T&> {
    using R = std::invoke_result_t<F&, T&>;
    T* live = value.Get();
    if (!live || !detail::IsGiven<std::remove_cvref_t<F>>(func)) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
    return std::invoke(func, *live);
}

template <typename T, typename F>
auto Safe(T* value, F&& func) -> std::invoke_result_t<F&, T&> {
    return Safe(Engine::Ref<T>(value), std::forward<F>(func));
}

}  // namespace Marlow::Plinth::EngineObjectExtensions
