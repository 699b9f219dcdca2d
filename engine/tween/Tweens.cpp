/*
 * Builds tweens by filling in slots of the current TweenManager and hands back handles to them.
 * Tweeners start in Make, which creates the slot and sets its motion, end and duration;
 * OnTransform adds target, axis mask and property setter, and small helpers then fill in what a
 * punch, shake, jump or snapped move needs. Getter/setter tweens go through MakeFunctionTween
 * instead, which leaves the setter to detail::WithSetter. A tween's state lies in two places, its
 * slot and its hot record with the writer, and both must be set up before it advances. The kill
 * and query functions look the manager up through the application and do nothing without one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace Engine::Tweens {

using Engine::detail::AccessKind;
using Engine::detail::Motion;
using Engine::detail::SlotKind;
using Engine::detail::TransformProperty;
using Engine::detail::TweenSlot;

namespace {

// What a factory needs while it is still setting a tween up: the handle to return, the slot to
// fill in, and the index that finds the tween's hot record. It holds a reference into the manager,
// so use it straight away and don't store it.
struct Made {
    Tween handle;
    TweenSlot& slot;
    std::uint32_t index;
};

// Creates a tweener and sets what all motions share. The id is fresh, so the result of Resolve is
// dereferenced without a check.
Made Make(Motion motion, glm::vec4 end, float duration) {
    TweenManager& manager = TweenManager::Current();
    const Engine::detail::TweenId id = manager.Create(SlotKind::Tweener);
    TweenSlot& s = *manager.Resolve(id);
    s.motion = motion;
    s.end = end;
    // A negative duration counts as 0.
    s.duration = std::max(0.0f, duration);
    // Kept so that progress can be had by multiplying: 0.5 seconds gives 2. Zero stands in for the
    // inverse of a zero duration and avoids the division.
    s.inverseDuration = s.duration > 0 ? 1.0f / s.duration : 0.0f;
    return {Tween(id), s, id.index};
}

// A tween of one of the transform's properties; the transform is its target.
Made OnTransform(Transform* transform, TransformProperty property, Motion motion, glm::vec4 end, float duration,
                 std::uint8_t mask = 0xF) {
    Made made = Make(motion, end, duration);
    made.slot.access = AccessKind::Transform;
    made.slot.transform.Reset(transform);
    made.slot.property = property;
    // Marks the values as quaternions in x, y, z, w order, which is how the two rotation setters
    // below unpack them.
    made.slot.rotation = property == TransformProperty::Rotation || property == TransformProperty::LocalRotation;
    made.slot.axisMask = mask;
    made.slot.target.Reset(transform);
    made.slot.hasTarget = true;  // a null transform makes a tween that dies on its first advance
    // The write of the property, called only while the transform lives (its Ref is checked first).
    Engine::detail::TweenWriter& w = TweenManager::Current().Hot(made.index).writer;
    // Without a transform no setter is installed, but the caller still gets a handle and a slot it
    // can go on filling in.
    if (!transform) return made;
    switch (property) {
        case TransformProperty::Position:
            // Like the other setters here, this captures a single pointer, so it fits inside the
            // writer and needs no std::function. It assigns the whole vector, so axes outside the
            // mask must already hold their current values when it is called.
            w.Set([transform](const glm::vec4& v) { transform->SetPosition(glm::vec3(v)); });
            break;
        case TransformProperty::LocalPosition:
            w.Set([transform](const glm::vec4& v) { transform->localPosition = glm::vec3(v); });
            break;
        case TransformProperty::Rotation:
            // glm::quat's constructor takes w first, while the vec4 carries it last.
            w.Set([transform](const glm::vec4& v) { transform->SetRotation(glm::quat(v.w, v.x, v.y, v.z)); });
            break;
        case TransformProperty::LocalRotation:
            w.Set([transform](const glm::vec4& v) { transform->localRotation = glm::quat(v.w, v.x, v.y, v.z); });
            break;
        case TransformProperty::LocalScale:
            w.Set([transform](const glm::vec4& v) { transform->localScale = glm::vec3(v); });
            break;
        case TransformProperty::AnchoredPosition:
            // The cast is done once, at creation, and the setter keeps the derived pointer. If the
            // transform is not a RectTransform, no setter is installed.
            if (auto* r = dynamic_cast<RectTransform*>(transform))
                w.Set([r](const glm::vec4& v) { r->anchoredPosition = glm::vec2(v); });
            break;
    }
    return made;
}

// Packs a quaternion with w last; the rotation setters in OnTransform rely on this order.
glm::vec4 Quat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// An end value for one axis: Axis(1, 5) gives (0, 5, 0, 0). The zeros are placeholders, so pair it
// with the Bit of the same axis. The axis must be 0 to 3.
glm::vec4 Axis(int axis, float value) {
    glm::vec4 v(0.0f);
    v[axis] = value;
    return v;
}
// The mask for one component: Bit(0) is 1, Bit(1) is 2, Bit(2) is 4.
std::uint8_t Bit(int axis) { return static_cast<std::uint8_t>(1u << axis); }

// The end is left at zero because a punch is described by its strength. For LocalRotation the
// strength is in degrees while the installed setter takes a quaternion, so the value has to be
// converted before it is written. A vibrato below 1 is raised to 1.
Tween Punch(Transform* t, TransformProperty property, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Made made = OnTransform(t, property, Motion::Punch, glm::vec4(0.0f), duration);
    made.slot.strength = punch;
    made.slot.vibrato = std::max(1, vibrato);
    made.slot.elasticity = elasticity;
    return made.handle;
}

// As with Punch, strength takes the place of an end value, and is in degrees for LocalRotation.
Tween Shake(Transform* t, TransformProperty property, float duration, glm::vec3 strength, int vibrato, float randomness,
            bool fadeOut, ShakeRandomnessMode mode) {
    Made made = OnTransform(t, property, Motion::Shake, glm::vec4(0.0f), duration);
    made.slot.strength = strength;
    made.slot.vibrato = std::max(1, vibrato);
    // Out-of-range angles are pulled in: 270 becomes 180 and -5 becomes 0.
    made.slot.randomness = std::clamp(randomness, 0.0f, 180.0f);
    made.slot.fadeOut = fadeOut;
    made.slot.randomnessMode = mode;
    // Drawn once per shake and kept in the slot, so creating a shake advances the random generator
    // by one draw.
    made.slot.seed = static_cast<std::uint32_t>(Random::Generator()());
    return made.handle;
}

// Shared by the world and local jumps, which differ only in the property. At least one arc is
// made, so 0 jumps acts as 1.
Tween JumpOn(Transform* t, TransformProperty property, glm::vec3 end, float jumpPower, int jumps, float duration,
             bool snapping) {
    Made made = OnTransform(t, property, Motion::Jump, glm::vec4(end, 0.0f), duration);
    made.slot.jumpPower = jumpPower;
    made.slot.jumps = std::max(1, jumps);
    made.slot.snapping = snapping;
    return made.handle;
}

// Made is taken by value, but its slot member is a reference, so this changes the tween itself.
Tween Snapped(Made made, bool snapping) {
    made.slot.snapping = snapping;
    return made.handle;
}

}  // namespace

}  // namespace Engine::Tweens

namespace Engine::detail {

// Makes a getter/setter tween whose setter is still to come. The caller must set the returned
// writer before the tween advances. A setter too big for the writer must first be moved into the
// returned keeper, since the writer then just points at it. No target is set here.
FunctionTween MakeFunctionTween(std::function<glm::vec4()> read, glm::vec4 end, float duration, bool rotation,
                                std::uint8_t axisMask) {
    Tweens::Made made = Tweens::Make(rotation ? Motion::Slerp : Motion::Lerp, end, duration);
    made.slot.access = AccessKind::Function;
    made.slot.read = std::move(read);
    made.slot.rotation = rotation;
    made.slot.axisMask = axisMask;
    // The writer lives in the hot record and the keeper in the slot; both belong to the same
    // tween.
    return {made.handle, TweenManager::Current().Hot(made.index).writer, made.slot.write};
}

}  // namespace Engine::detail

namespace Engine::Tweens {

// A std::function is not trivially copyable, so WithSetter takes its keeper branch here. An empty
// `write` clears the writer, and the tween runs without writing anything.
Tween FromFunctions(std::function<glm::vec4()> read, std::function<void(const glm::vec4&)> write, glm::vec4 end,
                    float duration, bool rotation, std::uint8_t axisMask) {
    return detail::WithSetter(std::move(read), std::move(write), end, duration, rotation, axisMask);
}

// The default mask covers all components; the w of 0 is dropped when the setter narrows the value
// to a vec3.
Tween Move(Transform* t, glm::vec3 end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::Position, Motion::Lerp, glm::vec4(end, 0), duration), snapping);
}
// MoveX to 5 stores the end (5, 0, 0, 0) with mask 1, so the zeros for y and z are not
// destinations. The other single-axis forms pair Axis and Bit in the same way; keep the two
// indices equal.
Tween MoveX(Transform* t, float end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::Position, Motion::Lerp, Axis(0, end), duration, Bit(0)), snapping);
}
Tween MoveY(Transform* t, float end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::Position, Motion::Lerp, Axis(1, end), duration, Bit(1)), snapping);
}
Tween MoveZ(Transform* t, float end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::Position, Motion::Lerp, Axis(2, end), duration, Bit(2)), snapping);
}
// Same as Move, but writes localPosition directly instead of calling SetPosition.
Tween LocalMove(Transform* t, glm::vec3 end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::LocalPosition, Motion::Lerp, glm::vec4(end, 0), duration), snapping);
}
Tween LocalMoveX(Transform* t, float end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::LocalPosition, Motion::Lerp, Axis(0, end), duration, Bit(0)),
                   snapping);
}
Tween LocalMoveY(Transform* t, float end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::LocalPosition, Motion::Lerp, Axis(1, end), duration, Bit(1)),
                   snapping);
}
Tween LocalMoveZ(Transform* t, float end, float duration, bool snapping) {
    return Snapped(OnTransform(t, TransformProperty::LocalPosition, Motion::Lerp, Axis(2, end), duration, Bit(2)),
                   snapping);
}

// The rectangle is passed on as a plain Transform, and OnTransform's dynamic_cast recovers it.
// Only x and y of the end reach anchoredPosition.
Tween AnchorPos(RectTransform* r, glm::vec2 end, float duration, bool snapping) {
    return Snapped(OnTransform(r, TransformProperty::AnchoredPosition, Motion::Lerp, glm::vec4(end, 0, 0), duration),
                   snapping);
}
Tween AnchorPosX(RectTransform* r, float end, float duration, bool snapping) {
    return Snapped(OnTransform(r, TransformProperty::AnchoredPosition, Motion::Lerp, Axis(0, end), duration, Bit(0)),
                   snapping);
}
Tween AnchorPosY(RectTransform* r, float end, float duration, bool snapping) {
    return Snapped(OnTransform(r, TransformProperty::AnchoredPosition, Motion::Lerp, Axis(1, end), duration, Bit(1)),
                   snapping);
}

Tween Jump(Transform* t, glm::vec3 end, float jumpPower, int jumps, float duration, bool snapping) {
    return JumpOn(t, TransformProperty::Position, end, jumpPower, jumps, duration, snapping);
}
Tween LocalJump(Transform* t, glm::vec3 end, float jumpPower, int jumps, float duration, bool snapping) {
    return JumpOn(t, TransformProperty::LocalPosition, end, jumpPower, jumps, duration, snapping);
}

// The angles become an orientation before the tween is made, so whole turns are lost: (0, 270, 0)
// is the same end as (0, -90, 0), and from zero the shortest way is 90 degrees backwards.
Tween Rotate(Transform* t, glm::vec3 eulerDegrees, float duration) { return Rotate(t, EulerToQuat(eulerDegrees), duration); }
Tween Rotate(Transform* t, glm::quat end, float duration) {
    return OnTransform(t, TransformProperty::Rotation, Motion::Slerp, Quat(end), duration).handle;
}
Tween LocalRotate(Transform* t, glm::vec3 eulerDegrees, float duration) {
    return LocalRotate(t, EulerToQuat(eulerDegrees), duration);
}
Tween LocalRotate(Transform* t, glm::quat end, float duration) {
    return OnTransform(t, TransformProperty::LocalRotation, Motion::Slerp, Quat(end), duration).handle;
}

Tween Scale(Transform* t, glm::vec3 end, float duration) {
    return OnTransform(t, TransformProperty::LocalScale, Motion::Lerp, glm::vec4(end, 0), duration).handle;
}
// Converting to glm::vec3 selects the overload above; passing the float on would call this one
// again.
Tween Scale(Transform* t, float uniform, float duration) { return Scale(t, glm::vec3(uniform), duration); }
Tween ScaleX(Transform* t, float end, float duration) {
    return OnTransform(t, TransformProperty::LocalScale, Motion::Lerp, Axis(0, end), duration, Bit(0)).handle;
}
Tween ScaleY(Transform* t, float end, float duration) {
    return OnTransform(t, TransformProperty::LocalScale, Motion::Lerp, Axis(1, end), duration, Bit(1)).handle;
}
Tween ScaleZ(Transform* t, float end, float duration) {
    return OnTransform(t, TransformProperty::LocalScale, Motion::Lerp, Axis(2, end), duration, Bit(2)).handle;
}

Tween PunchPosition(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TransformProperty::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform* t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TransformProperty::LocalScale, punch, duration, vibrato, elasticity);
}
// The degrees go into the slot as they are, unlike in Rotate, which converts them to a quaternion
// first.
Tween PunchRotation(Transform* t, glm::vec3 punchDegrees, float duration, int vibrato, float elasticity) {
    return Punch(t, TransformProperty::LocalRotation, punchDegrees, duration, vibrato, elasticity);
}

Tween ShakePosition(Transform* t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomnessMode mode) {
    return Shake(t, TransformProperty::LocalPosition, duration, strength, vibrato, randomness, fadeOut, mode);
}
// One strength for all three axes: 0.5 becomes (0.5, 0.5, 0.5).
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomnessMode mode) {
    return ShakePosition(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut, mode);
}
Tween ShakeRotation(Transform* t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomnessMode mode) {
    return Shake(t, TransformProperty::LocalRotation, duration, strength, vibrato, randomness, fadeOut, mode);
}
Tween ShakeRotation(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                    ShakeRandomnessMode mode) {
    return ShakeRotation(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut, mode);
}
Tween ShakeScale(Transform* t, float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut,
                 ShakeRandomnessMode mode) {
    return Shake(t, TransformProperty::LocalScale, duration, strength, vibrato, randomness, fadeOut, mode);
}
Tween ShakeScale(Transform* t, float duration, float strength, int vibrato, float randomness, bool fadeOut,
                 ShakeRandomnessMode mode) {
    return ShakeScale(t, duration, glm::vec3(strength), vibrato, randomness, fadeOut, mode);
}

// Inside this namespace the function's name hides the class, hence the qualified Engine::Sequence.
// The slot is created directly, without Make, so no motion or duration is set here.
Engine::Sequence Sequence() { return Engine::Sequence(TweenManager::Current().Create(SlotKind::Sequence)); }

// A tween that moves nothing: its duration is the delay and its completion is the call. Negative
// seconds count as 0.
Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    Made made = Make(Motion::None, glm::vec4(0.0f), seconds);
    made.slot.onComplete = std::move(callback);
    made.slot.ignoreTimeScale = ignoreTimeScale;
    // Set explicitly, so the application's default ease plays no part in the delay.
    made.slot.ease = Ease::Linear;
    return made.handle;
}

// Returns 0 when there is no application or it has no TweenManager, so it can be called without
// either.
int KillTweensOf(const Object* target, bool complete) {
    Application* app = Application::TryCurrent();
    TweenManager* m = app ? app->FindService<TweenManager>() : nullptr;
    return m ? m->KillTweensOf(target, complete) : 0;
}

// Without an application or a manager the answer is false.
bool IsTweening(const Object* target) {
    Application* app = Application::TryCurrent();
    TweenManager* m = app ? app->FindService<TweenManager>() : nullptr;
    return m && m->IsTweening(target);
}

// Counts 0 without a manager, like KillTweensOf.
int KillAll(bool complete) {
    Application* app = Application::TryCurrent();
    TweenManager* m = app ? app->FindService<TweenManager>() : nullptr;
    return m ? m->KillAll(complete) : 0;
}

// The default lives in the current manager, so both functions need one, and a change applies to
// that manager alone.
Ease DefaultEase() { return TweenManager::Current().defaultEase; }
void SetDefaultEase(Ease ease) { TweenManager::Current().defaultEase = ease; }

}  // namespace Engine::Tweens
