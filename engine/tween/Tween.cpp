/*
 * Turns calls on small tween handles into operations on slots in the manager's pool. Each call
 * first resolves the id; a generation of 0, an unknown manager or an outdated generation gives
 * nothing, and the call then does nothing or returns a neutral value. Reads that can leave a tween
 * on the fast lane go through Peek, while changes go through Lookup, whose Resolve copies the
 * running clock back into the slot and takes the tween off the lane. Playback and sequence
 * building are passed on to the manager by slot index, whereas settings are written straight into
 * the slot.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace Engine {

using detail::TweenSlot;

namespace {
struct Found {
    TweenManager* manager = nullptr;
    TweenSlot* slot = nullptr;
    explicit operator bool() const { return slot != nullptr; }
};

// Resolving also demotes the tween, so a setting written to the slot afterwards is picked up when
// the manager next promotes it, rather than hidden behind the lane's copy. The manager may be set
// while the slot is null, so test the result before using either.
Found Lookup(const detail::TweenId& id) {
    if (id.generation == 0) return {};
    TweenManager* m = TweenManager::Find(id.manager);
    if (!m) return {};
    return {m, m->Resolve(id)};
}

// For questions that leave a tween on the frame loop's fast lane (see TweenManager::Peek).
const TweenSlot* Peek(const detail::TweenId& id) {
    if (id.generation == 0) return nullptr;
    TweenManager* m = TweenManager::Find(id.manager);
    return m ? m->Peek(id) : nullptr;
}

// Playback of a nested tween belongs to its sequence.
bool Controllable(const Found& f, const char* what) {
    if (!f) return false;
    if (f.slot->nested) {
        Log::Warning(std::string(what) + " was called on a tween inside a sequence; control the sequence instead.",
                     f.slot->target.Get());
        return false;
    }
    return true;
}

// Timing of a nested tween or a started sequence is fixed: the sequence has laid out its parts.
bool TimingEditable(const Found& f, const char* what) {
    if (!f) return false;
    if (f.slot->nested || (f.slot->kind == detail::SlotKind::Sequence && f.slot->locked)) {
        Log::Warning(std::string(what) + " cannot change a tween that is inside a sequence or a sequence that started.",
                     f.slot->target.Get());
        return false;
    }
    return true;
}
}  // namespace

bool TweenBase::IsActive() const { return Peek(id) != nullptr; }

bool TweenBase::IsPlaying() const {
    const TweenSlot* s = Peek(id);
    return s && s->playing && !s->complete;
}

bool TweenBase::IsComplete() const {
    const TweenSlot* s = Peek(id);
    return s && s->complete;
}

// Needs Lookup rather than Peek: on the fast lane the clock advances outside the slot, and the
// slot's own elapsed is out of date until demotion. With delay 0.5, duration 2, three loops and a
// clock of 5.5, played is 5; that is the result with loops, and 1 without.
float TweenBase::Elapsed(bool includeLoops) const {
    Found f = Lookup(id);
    if (!f) return 0;
    const double played = std::max(0.0, f.slot->elapsed - f.slot->delay);
    if (includeLoops) {
        const double total = static_cast<double>(f.slot->duration) * std::max(1, f.slot->loops);
        return static_cast<float>(f.slot->loops < 0 ? played : std::min(played, total));
    }
    if (f.slot->duration <= 0) return 0;
    // At the exact end of a loop fmod would give 0, so a finished tween reports its full length
    // instead.
    if (f.slot->complete) return f.slot->duration;
    return static_cast<float>(std::fmod(played, static_cast<double>(f.slot->duration)));
}

float TweenBase::Duration(bool includeLoops) const {
    const TweenSlot* s = Peek(id);
    if (!s) return 0;
    if (!includeLoops) return s->duration;
    if (s->loops < 0) return std::numeric_limits<float>::infinity();
    return s->duration * static_cast<float>(s->loops);
}

float TweenBase::Delay() const {
    const TweenSlot* s = Peek(id);
    return s ? s->delay : 0.0f;
}

int TweenBase::Loops() const {
    const TweenSlot* s = Peek(id);
    return s ? s->loops : 0;
}

int TweenBase::CompletedLoops() const {
    const TweenSlot* s = Peek(id);
    return s ? s->completedLoops : 0;
}

void TweenBase::Play() {
    Found f = Lookup(id);
    // A finished tween stays stopped here; Restart clears the complete flag first.
    if (Controllable(f, "Play") && !f.slot->complete) f.slot->playing = true;
}

void TweenBase::Pause() {
    Found f = Lookup(id);
    if (Controllable(f, "Pause")) f.slot->playing = false;
}

void TweenBase::TogglePause() {
    Found f = Lookup(id);
    if (!Controllable(f, "TogglePause")) return;
    if (f.slot->playing)
        f.slot->playing = false;
    else if (!f.slot->complete)
        f.slot->playing = true;
}

void TweenBase::Restart(bool includeDelay) {
    Found f = Lookup(id);
    if (!Controllable(f, "Restart")) return;
    f.manager->Rewind(id.index, includeDelay);
    // Rewind leaves the tween paused and may run a setter that kills it, so the id is resolved
    // again before playing is set.
    if (TweenSlot* s = f.manager->Resolve(id)) s->playing = true;
}

void TweenBase::Rewind(bool includeDelay) {
    Found f = Lookup(id);
    if (Controllable(f, "Rewind")) f.manager->Rewind(id.index, includeDelay);
}

void TweenBase::Complete() {
    Found f = Lookup(id);
    if (Controllable(f, "Complete")) f.manager->Complete(id.index);
}

void TweenBase::Kill(bool complete) {
    Found f = Lookup(id);
    if (!f) return;
    // A nested tween can only leave its sequence's playback; completing it is the sequence's business.
    f.manager->Kill(id.index, complete && !f.slot->nested);
}

detail::WaitAwaiter TweenBase::WaitForCompletion() const {
    TweenBase self(id);
    // Completion alone is not enough to wait for: with auto-kill the slot is already dead by the
    // time a routine looks. The handle is captured by value, so the caller's own handle may go
    // away.
    return WaitUntil([self] { return !self.IsActive() || self.IsComplete(); });
}

detail::WaitAwaiter TweenBase::WaitForKill() const {
    TweenBase self(id);
    return WaitUntil([self] { return !self.IsActive(); });
}

void TweenBase::DoSetEase(Ease ease, float p1, float p2) {
    if (Found f = Lookup(id)) {
        f.slot->ease = ease;
        f.slot->easeParam1 = p1;
        f.slot->easeParam2 = p2;
        // Choosing a built-in ease releases the stored curve and whatever it captured.
        if (ease != Ease::Custom) f.slot->customEase = nullptr;
    }
}

void TweenBase::DoSetCustomEase(std::function<float(float)> curve) {
    if (Found f = Lookup(id)) {
        f.slot->customEase = std::move(curve);
        // An empty function falls back to Linear, so Custom is not selected without a curve to
        // call.
        f.slot->ease = f.slot->customEase ? Ease::Custom : Ease::Linear;
    }
}

void TweenBase::DoSetDelay(float seconds) {
    Found f = Lookup(id);
    if (!TimingEditable(f, "SetDelay")) return;
    f.slot->delay = std::max(0.0f, seconds);
}

void TweenBase::DoSetLoops(int loops, LoopType type) {
    Found f = Lookup(id);
    if (!TimingEditable(f, "SetLoops")) return;
    // Any negative count becomes -1 (endless) and 0 becomes 1, so -5 is stored as -1.
    f.slot->loops = loops < 0 ? -1 : std::max(1, loops);
    f.slot->loopType = type;
}

void TweenBase::DoSetSnapping(bool on) {
    if (Found f = Lookup(id)) f.slot->snapping = on;
}

void TweenBase::DoSetUpdate(bool ignoreTimeScale) {
    if (Found f = Lookup(id)) f.slot->ignoreTimeScale = ignoreTimeScale;
}

void TweenBase::DoSetTarget(Object* target) {
    if (Found f = Lookup(id)) {
        f.slot->target.Reset(target);
        // Kept apart from the reference so that a destroyed target, which kills the tween, can be
        // told from a tween that had no target.
        f.slot->hasTarget = target != nullptr;
    }
}

void TweenBase::DoSetRelative(bool on) {
    Found f = Lookup(id);
    if (!f) return;
    // Startup folds the start value into the end once: start 3 with a relative end of 2 stores 5.
    // Changing the flag later could not undo that.
    if (f.slot->startupDone) {
        Log::Warning("SetRelative after the tween started has no effect: its end value is already fixed.",
                     f.slot->target.Get());
        return;
    }
    f.slot->relative = on;
}

void TweenBase::DoSetAutoKill(bool on) {
    if (Found f = Lookup(id)) f.slot->autoKill = on;
}

void TweenBase::DoSetCallback(Callback which, std::function<void()> fn) {
    Found f = Lookup(id);
    if (!f) return;
    switch (which) {
        case Callback::Start: f.slot->onStart = std::move(fn); break;
        case Callback::Update:
            f.slot->onUpdate = std::move(fn);
            // The manager tests this flag to keep a tween with an update callback off the fast
            // lane, which does not fire callbacks; it must change together with the function.
            f.slot->hasOnUpdate = static_cast<bool>(f.slot->onUpdate);
            break;
        case Callback::StepComplete: f.slot->onStepComplete = std::move(fn); break;
        case Callback::Complete: f.slot->onComplete = std::move(fn); break;
        case Callback::Kill: f.slot->onKill = std::move(fn); break;
    }
}

namespace {
// An id that names a plain tween gives an empty result, so the building calls below ignore it.
Found SequenceSlot(const detail::TweenId& id) {
    Found f = Lookup(id);
    if (f && f.slot->kind != detail::SlotKind::Sequence) return {};
    return f;
}
}  // namespace

// The current length is the insertion point: a 0.5 s tween appended to a 1 s sequence starts at 1
// and extends it to 1.5.
Sequence& Sequence::Append(const Tween& tween) {
    if (Found f = SequenceSlot(id)) f.manager->AddToSequence(id.index, tween.Id(), f.slot->duration, false);
    return *this;
}

// Callbacks and appended intervals do not move lastInsertAt, so a join after them still lines up
// with the last tween.
Sequence& Sequence::Join(const Tween& tween) {
    if (Found f = SequenceSlot(id)) f.manager->AddToSequence(id.index, tween.Id(), f.slot->lastInsertAt, false);
    return *this;
}

// A start past the end leaves a gap and lengthens the sequence: a 1 s tween inserted at 3 into a 2
// s sequence makes it 4 s long.
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (Found f = SequenceSlot(id)) f.manager->AddToSequence(id.index, tween.Id(), std::max(0.0f, at), false);
    return *this;
}

// The shift includes the new tween's delay and loops: delay 0.2 and two loops of 0.5 s move the
// other parts by 1.2 s.
Sequence& Sequence::Prepend(const Tween& tween) {
    if (Found f = SequenceSlot(id)) f.manager->AddToSequence(id.index, tween.Id(), 0.0, true);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (Found f = SequenceSlot(id)) f.manager->AddCallbackToSequence(id.index, std::move(callback), f.slot->duration, false);
    return *this;
}

// A negative time is raised to 0 by the manager, and a time beyond the end extends the sequence to
// reach it.
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (Found f = SequenceSlot(id)) f.manager->AddCallbackToSequence(id.index, std::move(callback), at, false);
    return *this;
}

// Takes no time, so nothing shifts; being first in the list, it runs ahead of other parts at time
// 0.
Sequence& Sequence::PrependCallback(std::function<void()> callback) {
    if (Found f = SequenceSlot(id)) f.manager->AddCallbackToSequence(id.index, std::move(callback), 0.0, true);
    return *this;
}

// Adds no part, just length, which the next Append then uses as its start. Negative seconds count
// as 0.
Sequence& Sequence::AppendInterval(float seconds) {
    if (Found f = SequenceSlot(id)) f.manager->AddIntervalToSequence(id.index, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Found f = SequenceSlot(id)) f.manager->AddIntervalToSequence(id.index, seconds, true);
    return *this;
}

}  // namespace Engine
