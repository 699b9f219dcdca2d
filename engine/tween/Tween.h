#pragma once
// Tween and Sequence: small handles to tweens kept by the application's TweenManager.
//
// A handle is an index and a generation. Tweens live in the manager's pool; when a tween dies (it
// completed, was killed, or its target was destroyed) its handles go inert: every call is a no-op and
// IsActive() is false. Handles are plain values: copy them, keep them in fields, compare them.
//
//   Engine::Tween t = Engine::Tweens::Move(transform, {0, 2, 0}, 0.5f)
//                         .SetEase(Engine::Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//   co_await t;                      // in a routine: resumes once it completed or died
//
// Timing, per frame, in the tween stage (after routines, before LateUpdate):
// - A tween plays as soon as it is made. Made before the stage of frame N (in Update, a routine, or
//   outside any frame) it is first advanced by frame N's delta; made during the stage (in a tween
//   callback) or after it, it is first advanced in frame N+1.
// - Its start value is read when it starts, after its delay, not when it is made.
// - Time left over at the end of a loop carries into the next; a sequence carries it into its next part.
// - Callbacks run in this order within one advance: OnStart, OnUpdate, OnStepComplete (each loop),
//   OnComplete; OnKill runs once when the tween dies, whatever the reason (also after OnComplete, when a
//   finished tween is removed, and for each part of a sequence that dies). OnStart runs again after
//   Restart or Rewind. What a callback throws is logged with the target as context.
// - Killing, completing or making tweens inside any callback is safe.
// - A tween with a target (SetTarget, or every transform shortcut) is killed, without completing, as soon
//   as the target is found destroyed; it never writes to a destroyed object. A getter/setter tween
//   without a target trusts its setter: give it the object it writes to as its target.
// - Tweens inside a sequence are driven by it: play, pause, restart and the like are the sequence's
//   business, and are ignored (with a warning) on a nested tween. Killing one removes it from the
//   sequence's playback; the sequence keeps its length.
#include <cstdint>
#include <functional>

#include "engine/routines/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"
#include "engine/tween/LoopType.h"

namespace Engine {

class Object;
class Tween;

namespace detail {
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: names no tween
    int manager = 0;               // identity of the manager that made it
    bool operator==(const TweenId&) const = default;
};
}  // namespace detail

// What both handle kinds can be asked and told; the fluent setters are in TweenControls.
class TweenBase {
public:
    TweenBase() = default;
    explicit TweenBase(detail::TweenId i) : id(i) {}

    // Alive: not yet killed (a finished tween with SetAutoKill(false) is still active).
    bool IsActive() const;
    // Active, not paused and not finished.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played, without the delay; with includeLoops false, within the current loop only.
    float Elapsed(bool includeLoops = true) const;
    // Length without the delay; with includeLoops, times the loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float Delay() const;
    int Loops() const;
    int CompletedLoops() const;

    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (values too) and playing again; with includeDelay the delay is waited again.
    void Restart(bool includeDelay = true);
    // Back to the start (values too) and paused.
    void Rewind(bool includeDelay = true);
    // Straight to the end: values, then OnUpdate, OnStepComplete and OnComplete as if played. Endless
    // loops cannot complete: nothing happens.
    void Complete();
    // Kills the tween; with complete, completes it first.
    void Kill(bool complete = false);

    // For a routine: resumes once the tween completed or died (at once if it already has).
    detail::WaitAwaiter WaitForCompletion() const;
    // Resumes once the tween died.
    detail::WaitAwaiter WaitForKill() const;
    detail::WaitAwaiter operator co_await() const { return WaitForCompletion(); }

    const detail::TweenId& Id() const { return id; }
    friend bool operator==(const TweenBase& a, const TweenBase& b) { return a.id == b.id; }

protected:
    void DoSetEase(Ease ease, float p1, float p2);
    void DoSetCustomEase(std::function<float(float)> curve);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetSnapping(bool on);
    void DoSetUpdate(bool ignoreTimeScale);
    void DoSetTarget(Object* target);
    void DoSetRelative(bool on);
    void DoSetAutoKill(bool on);
    enum class Callback { Start, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> fn);

    detail::TweenId id;
};

template <typename Self>
class TweenControls : public TweenBase {
public:
    using TweenBase::TweenBase;

    Self& SetEase(Ease ease) { return DoEase(ease, Eases::DefaultParam1(ease), Eases::DefaultParam2(ease)); }
    // Overshoot of a Back ease, or amplitude of an Elastic one.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        return DoEase(ease, overshootOrAmplitude, Eases::DefaultParam2(ease));
    }
    Self& SetEase(Ease ease, float amplitude, float period) { return DoEase(ease, amplitude, period); }
    // A custom curve: progress 0..1 in, eased progress out (should give 0 at 0 and 1 at 1).
    Self& SetEase(std::function<float(float)> curve) {
        DoSetCustomEase(std::move(curve));
        return self();
    }
    Self& SetEase(const EaseCurve& curve) {
        DoSetCustomEase([curve](float t) { return curve.Evaluate(t); });
        return self();
    }
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return self();
    }
    // loops: how many times it plays (-1: without end).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return self();
    }
    // Values rounded to whole numbers (halves to the even neighbour).
    Self& SetSnapping(bool on = true) {
        DoSetSnapping(on);
        return self();
    }
    // true: advances by unscaled time, so it plays on while the time scale is 0.
    Self& SetUpdate(bool ignoreTimeScale) {
        DoSetUpdate(ignoreTimeScale);
        return self();
    }
    // The object the tween belongs to: KillTweensOf finds it by it, and the tween dies with it.
    Self& SetTarget(Object* target) {
        DoSetTarget(target);
        return self();
    }
    // The end value is an offset from the start value (a rotation applied after the start rotation).
    Self& SetRelative(bool on = true) {
        DoSetRelative(on);
        return self();
    }
    // false: the tween stays alive (paused at its end) after completing, so it can be restarted.
    Self& SetAutoKill(bool on) {
        DoSetAutoKill(on);
        return self();
    }
    Self& OnStart(std::function<void()> fn) { return DoCallback(Callback::Start, std::move(fn)); }
    Self& OnUpdate(std::function<void()> fn) { return DoCallback(Callback::Update, std::move(fn)); }
    Self& OnStepComplete(std::function<void()> fn) { return DoCallback(Callback::StepComplete, std::move(fn)); }
    Self& OnComplete(std::function<void()> fn) { return DoCallback(Callback::Complete, std::move(fn)); }
    Self& OnKill(std::function<void()> fn) { return DoCallback(Callback::Kill, std::move(fn)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& DoEase(Ease ease, float p1, float p2) {
        DoSetEase(ease, p1, p2);
        return self();
    }
    Self& DoCallback(Callback which, std::function<void()> fn) {
        DoSetCallback(which, std::move(fn));
        return self();
    }
};

class Tween final : public TweenControls<Tween> {
public:
    using TweenControls<Tween>::TweenControls;
};

// A timeline of tweens, callbacks and intervals, played as one tween. Build it before it starts (its
// first advance); a started or nested sequence takes no more parts. Nested tweens keep their own
// delays and loops (endless loops play once inside a sequence). Its timeline runs Linear by default;
// SetEase eases the whole timeline.
class Sequence final : public TweenControls<Sequence> {
public:
    using TweenControls<Sequence>::TweenControls;
    operator Tween() const { return Tween(id); }

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the last tween added (by Append, Join, Insert or Prepend).
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    // Before everything: the rest moves later by the tween's length.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
    Sequence& PrependCallback(std::function<void()> callback);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
};

}  // namespace Engine
