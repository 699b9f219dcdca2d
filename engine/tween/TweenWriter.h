#pragma once
// How a tween hands its values to what it changes: a plain function on a pointer-sized context instead of
// a std::function, so the frame loop's record of a tween stays small and a call goes straight into the
// setter (a getter/setter tween's own, or a transform tween's write of its property on the transform's
// pointer). A setter that fits the context (a lambda capturing one pointer or reference, trivially
// copyable) is built inside it; any other is kept in a std::function the caller owns (the tween's slot),
// and the context points at that.
//
// A setter built inside a writer lives there: a writer is never copied or moved, only set and cleared.
#include <concepts>
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>

#include <glm/glm.hpp>

namespace Engine::detail {

using WriteFunction = std::function<void(const glm::vec4&)>;

class TweenWriter {
public:
    template <typename F>
    static constexpr bool FitsInline = sizeof(F) <= sizeof(void*) && alignof(F) <= alignof(void*) &&
                                       std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F>;

    TweenWriter() = default;
    TweenWriter(const TweenWriter&) = delete;
    TweenWriter& operator=(const TweenWriter&) = delete;

    // Builds `setter` inside the writer.
    template <typename F>
        requires FitsInline<F> && std::invocable<F&, const glm::vec4&>
    void Set(F setter) {
        ::new (static_cast<void*>(context)) F(std::move(setter));
        call = [](std::byte* c, const glm::vec4& v) { (*std::launder(reinterpret_cast<F*>(c)))(v); };
    }
    // Calls `kept`, which must stay where it is for as long as the writer is set. Empty: writes nothing.
    void Set(WriteFunction& kept) {
        if (!kept) {
            Clear();
            return;
        }
        ::new (static_cast<void*>(context)) WriteFunction*(&kept);
        call = [](std::byte* c, const glm::vec4& v) { (**std::launder(reinterpret_cast<WriteFunction**>(c)))(v); };
    }
    // Back to writing nothing (what is in the context is trivially destructible).
    void Clear() { call = Nothing; }

    void operator()(const glm::vec4& value) { call(context, value); }

private:
    static void Nothing(std::byte*, const glm::vec4&) {}

    void (*call)(std::byte*, const glm::vec4&) = Nothing;
    alignas(void*) std::byte context[sizeof(void*)]{};
};

}  // namespace Engine::detail
