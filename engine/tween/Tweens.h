#pragma once
// Engine::Tweens: makes tweens. Every function returns a handle of a tween that is already playing
// (see Tween.h for timing, callbacks and lifetime); chain settings onto it.
//
//   Tweens::To([&] { return fill; }, [&](float v) { fill = v; }, 1.0f, 0.5f).SetTarget(image);
//   Tweens::Jump(tile->GetTransform(), slot, 1.5f, 1, 0.4f).SetEase(Ease::OutQuad);
//   Tweens::Sequence().Append(Tweens::Scale(t, 1.2f, 0.2f)).Append(Tweens::Scale(t, 1.0f, 0.1f)).SetLoops(-1);
//   Tweens::DelayedCall(0.5f, [] { ... }, /*ignoreTimeScale*/ true);
//
// Values: float, 2/3/4-vectors, colours (Engine::Color) and quaternions, each through a getter and a
// setter. Transform shortcuts read and write the transform directly and make it the tween's target.
// Owners of other components add their shortcuts on top of ColorTo / Fade / To, like the generic ones at
// the bottom of this file (anything with a public `color`, `alpha` or `fillAmount`).
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/tween/ShakeRandomnessMode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenWriter.h"

namespace Engine {

class Transform;
class RectTransform;

namespace detail {
template <typename G, typename T>
concept GetterOf = std::invocable<G&> && std::same_as<std::remove_cvref_t<std::invoke_result_t<G&>>, T>;
template <typename S, typename T>
concept SetterOf = std::invocable<S&, T>;
inline constexpr std::uint8_t AllAxes = 0xF;
inline constexpr std::uint8_t AlphaOnly = 0x8;

// A getter/setter tween made but not yet given its setter (see FromFunctions below).
struct FunctionTween {
    Tween tween;
    TweenWriter& writer;
    WriteFunction& keeper;  // the slot's home for a setter that does not fit the writer
};
FunctionTween MakeFunctionTween(std::function<glm::vec4()> read, glm::vec4 end, float duration, bool rotation,
                                std::uint8_t axisMask);
// FromFunctions for a setter of any type: one small enough is called without a std::function.
template <typename W>
Tween WithSetter(std::function<glm::vec4()> read, W write, glm::vec4 end, float duration, bool rotation,
                 std::uint8_t axisMask) {
    if constexpr (TweenWriter::FitsInline<W>) {
        FunctionTween made = MakeFunctionTween(std::move(read), end, duration, rotation, axisMask);
        made.writer.Set(std::move(write));
        return made.tween;
    } else {
        WriteFunction function(std::move(write));  // may allocate: done before the tween exists
        FunctionTween made = MakeFunctionTween(std::move(read), end, duration, rotation, axisMask);
        made.keeper = std::move(function);
        made.writer.Set(made.keeper);
        return made.tween;
    }
}
}  // namespace detail

namespace Tweens {

// The general form behind every getter/setter tween: values travel as vec4 (x for a float, xy, xyz,
// xyzw for a colour or a quaternion when `rotation`); only the components in `axisMask` (bit i for
// component i) are written, the others keep what `read` gives. The templates below wrap the caller's
// callables by value into these, so small lambdas need no allocation.
Tween FromFunctions(std::function<glm::vec4()> read, std::function<void(const glm::vec4&)> write, glm::vec4 end,
                    float duration, bool rotation = false, std::uint8_t axisMask = detail::AllAxes);


// Getter/setter tweens: the getter gives exactly the value type (float, glm::vec2, glm::vec3, glm::vec4
// or glm::quat), the setter takes it. The start value is read from the getter when the tween starts.
template <detail::GetterOf<float> G, detail::SetterOf<float> S>
Tween To(G getter, S setter, float end, float duration) {
    return detail::WithSetter([getter]() mutable { return glm::vec4(getter(), 0, 0, 0); },
                                     [setter](const glm::vec4& v) mutable { setter(v.x); }, {end, 0, 0, 0}, duration,
                                     false, detail::AllAxes);
}
template <detail::GetterOf<glm::vec2> G, detail::SetterOf<glm::vec2> S>
Tween To(G getter, S setter, glm::vec2 end, float duration) {
    return detail::WithSetter([getter]() mutable { return glm::vec4(getter(), 0, 0); },
                                     [setter](const glm::vec4& v) mutable { setter(glm::vec2(v)); },
                                     glm::vec4(end, 0, 0), duration, false, detail::AllAxes);
}
template <detail::GetterOf<glm::vec3> G, detail::SetterOf<glm::vec3> S>
Tween To(G getter, S setter, glm::vec3 end, float duration) {
    return detail::WithSetter([getter]() mutable { return glm::vec4(getter(), 0); },
                                     [setter](const glm::vec4& v) mutable { setter(glm::vec3(v)); }, glm::vec4(end, 0),
                                     duration, false, detail::AllAxes);
}
// Also colours: Engine::Color is a glm::vec4.
template <detail::GetterOf<glm::vec4> G, detail::SetterOf<glm::vec4> S>
Tween To(G getter, S setter, glm::vec4 end, float duration) {
    return detail::WithSetter([getter]() mutable { return getter(); },
                                     [setter](const glm::vec4& v) mutable { setter(v); }, end, duration, false,
                                     detail::AllAxes);
}
// Rotations go the shortest way.
template <detail::GetterOf<glm::quat> G, detail::SetterOf<glm::quat> S>
Tween To(G getter, S setter, glm::quat end, float duration) {
    return detail::WithSetter(
        [getter]() mutable {
            const glm::quat q = getter();
            return glm::vec4(q.x, q.y, q.z, q.w);
        },
        [setter](const glm::vec4& v) mutable { setter(glm::quat(v.w, v.x, v.y, v.z)); },
        glm::vec4(end.x, end.y, end.z, end.w), duration, true, detail::AllAxes);
}
// Colours (all four channels) and fades (alpha only: the other channels are left to whoever sets them).
template <detail::GetterOf<Color> G, detail::SetterOf<Color> S>
Tween ColorTo(G getter, S setter, Color end, float duration) {
    return To(std::move(getter), std::move(setter), end, duration);
}
template <detail::GetterOf<Color> G, detail::SetterOf<Color> S>
Tween Fade(G getter, S setter, float alpha, float duration) {
    return detail::WithSetter([getter]() mutable { return getter(); },
                                     [setter](const glm::vec4& v) mutable { setter(v); }, {0, 0, 0, alpha}, duration,
                                     false, detail::AlphaOnly);
}

// Positions: world (Move) or local (LocalMove); per-axis forms leave the other axes free.
Tween Move(Transform* transform, glm::vec3 end, float duration, bool snapping = false);
Tween MoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween MoveZ(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMove(Transform* transform, glm::vec3 end, float duration, bool snapping = false);
Tween LocalMoveX(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveY(Transform* transform, float end, float duration, bool snapping = false);
Tween LocalMoveZ(Transform* transform, float end, float duration, bool snapping = false);
// A UI rectangle's anchored position.
Tween AnchorPos(RectTransform* rect, glm::vec2 end, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform* rect, float end, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform* rect, float end, float duration, bool snapping = false);

// Jumps along y in `jumps` arcs of height `jumpPower` while moving to `end`; the ease paces the whole
// move. Ends exactly at `end`.
Tween Jump(Transform* transform, glm::vec3 end, float jumpPower, int jumps, float duration, bool snapping = false);
Tween LocalJump(Transform* transform, glm::vec3 end, float jumpPower, int jumps, float duration, bool snapping = false);

// Rotations, to Euler angles in degrees or to a quaternion, the shortest way.
Tween Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration);
Tween Rotate(Transform* transform, glm::quat end, float duration);
Tween LocalRotate(Transform* transform, glm::vec3 eulerDegrees, float duration);
Tween LocalRotate(Transform* transform, glm::quat end, float duration);

// Local scale.
Tween Scale(Transform* transform, glm::vec3 end, float duration);
Tween Scale(Transform* transform, float uniform, float duration);
Tween ScaleX(Transform* transform, float end, float duration);
Tween ScaleY(Transform* transform, float end, float duration);
Tween ScaleZ(Transform* transform, float end, float duration);

// Punches: a kick of `punch` (degrees for rotation) from the start value that swings back `vibrato`
// times; elasticity 0..1 is how far each swing goes past the rest value. Ends exactly at the start value.
Tween PunchPosition(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchScale(Transform* transform, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchRotation(Transform* transform, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// Shakes: `vibrato` turns a second around the start value, each up to `strength` away (degrees for
// rotation) and turned by up to `randomness` degrees (0..180) from the last; with fadeOut the turns
// shrink to nothing. Local position, local rotation, local scale. Ends exactly at the start value.
Tween ShakePosition(Transform* transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakePosition(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeRotation(Transform* transform, float duration, glm::vec3 strengthDegrees, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeRotation(Transform* transform, float duration, float strengthDegrees = 90, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeScale(Transform* transform, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
Tween ShakeScale(Transform* transform, float duration, float strength = 1.0f, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

// An empty sequence, playing (see Sequence in Tween.h).
Engine::Sequence Sequence();
// Calls `callback` after `seconds` (of unscaled time with ignoreTimeScale). A tween: Kill cancels it.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

// Kills the tweens (not the parts of sequences) whose target is `target`; returns how many.
int KillTweensOf(const Object* target, bool complete = false);
bool IsTweening(const Object* target);
int KillAll(bool complete = false);

// The ease of tweens made without SetEase in this application (Ease::OutQuad unless changed).
Ease DefaultEase();
void SetDefaultEase(Ease ease);

// Shortcuts on anything with a public `Color color`, `float alpha` or `float fillAmount` (sprite
// renderers, UI graphics, canvas groups, filled images); the object becomes the target.
template <typename T>
concept HasColor = std::derived_from<T, Object> && requires(T t) {
    { t.color } -> std::convertible_to<Color>;
};
template <typename T>
concept HasAlpha = std::derived_from<T, Object> && requires(T t) {
    { t.alpha } -> std::convertible_to<float>;
};
template <typename T>
concept HasFillAmount = std::derived_from<T, Object> && requires(T t) {
    { t.fillAmount } -> std::convertible_to<float>;
};

template <HasColor T>
Tween ColorTo(T* object, Color end, float duration) {
    return ColorTo([object] { return object->color; }, [object](Color c) { object->color = c; }, end, duration)
        .SetTarget(object);
}

template <typename T>
    requires HasColor<T> || HasAlpha<T>
Tween Fade(T* object, float alpha, float duration) {
    if constexpr (HasColor<T>) {
        return Fade([object] { return object->color; }, [object](Color c) { object->color = c; }, alpha, duration)
            .SetTarget(object);
    } else {
        return To([object] { return object->alpha; }, [object](float a) { object->alpha = a; }, alpha, duration)
            .SetTarget(object);
    }
}

template <HasFillAmount T>
Tween FillAmount(T* object, float end, float duration) {
    return To([object] { return object->fillAmount; }, [object](float v) { object->fillAmount = v; }, end, duration)
        .SetTarget(object);
}

}  // namespace Tweens
}  // namespace Engine
