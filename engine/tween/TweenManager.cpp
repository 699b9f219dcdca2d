#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

using detail::Motion;
using detail::NoSlot;
using detail::SlotKind;
using detail::TweenId;
using detail::TweenSlot;

namespace {

// Slack when comparing clock sums: sixty frames of 1/60 s must add up to one second.
constexpr double Epsilon = 1e-6;

glm::vec4 FromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

bool IsRotation(const TweenSlot& s) { return s.rotation; }

std::uint32_t Hash(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b * 0x85EBCA77u + 0x7F4A7C15u);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}
// 0..1 from a hash.
float Unit(std::uint32_t h) { return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu); }
float Signed(std::uint32_t h) { return Unit(h) * 2.0f - 1.0f; }

// The punch's swing at progress t: `vibrato` oscillations dying out linearly; the swing past the rest
// point (the negative half) is scaled by the elasticity.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t <= 0.0f || t >= 1.0f) return 0.0f;
    const float w = std::sin(2.0f * 3.14159265f * static_cast<float>(std::max(1, vibrato)) * t) * (1.0f - t);
    return w < 0.0f ? w * std::clamp(elasticity, 0.0f, 1.0f) : w;
}

int ShakePoints(const TweenSlot& s) {
    return std::max(2, static_cast<int>(static_cast<float>(s.vibrato) * s.duration));
}

// Offset of the shake's k-th turning point out of `count`; the first and the last are the rest point.
// Computed from the tween's seed alone, so a shake needs no storage of its own.
// Directions keep to the axes that have a strength, so a flat shake stays in its plane.
glm::vec3 OnShakeAxes(const TweenSlot& s, glm::vec3 v) {
    for (int i = 0; i < 3; ++i)
        if (s.strength[i] == 0.0f) v[i] = 0.0f;
    return v;
}

glm::vec3 ShakePoint(const TweenSlot& s, int k, int count) {
    if (k <= 0 || k >= count) return glm::vec3(0.0f);
    glm::vec3 base = OnShakeAxes(s, {Signed(Hash(s.seed, 1)), Signed(Hash(s.seed, 2)), Signed(Hash(s.seed, 3))});
    if (glm::length(base) < 1e-3f) base = OnShakeAxes(s, glm::vec3(1.0f));
    if (glm::length(base) < 1e-6f) return glm::vec3(0.0f);
    base = glm::normalize(base);
    glm::vec3 dir = (k % 2 == 1) ? base : -base;
    const bool full = s.randomnessMode == ShakeRandomnessMode::Full;
    const float limit = full ? s.randomness : s.randomness * 0.5f;
    const float angle = Signed(Hash(s.seed, 4u * k + 10u)) * limit;
    if (angle != 0.0f) {
        glm::vec3 r(Signed(Hash(s.seed, 4u * k + 11u)), Signed(Hash(s.seed, 4u * k + 12u)),
                    Signed(Hash(s.seed, 4u * k + 13u)));
        glm::vec3 axis = glm::cross(dir, r);
        if (glm::length(axis) > 1e-4f) {
            const glm::vec3 turned = OnShakeAxes(s, glm::angleAxis(glm::radians(angle), glm::normalize(axis)) * dir);
            if (glm::length(turned) > 1e-3f) dir = glm::normalize(turned);
        }
    }
    const float length = full ? 0.5f + 0.5f * Unit(Hash(s.seed, 4u * k + 14u)) : 1.0f;
    const float fade = s.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count) : 1.0f;
    return dir * s.strength * (length * fade);
}

glm::vec3 ShakeOffset(const TweenSlot& s, float t) {
    if (t <= 0.0f || t >= 1.0f) return glm::vec3(0.0f);
    const int count = ShakePoints(s);
    const float p = t * static_cast<float>(count);
    const int k = std::min(static_cast<int>(p), count - 1);
    const float local = p - static_cast<float>(k);
    return glm::mix(ShakePoint(s, k, count), ShakePoint(s, k + 1, count), local);
}

// Loops completed at `played` seconds (delay excluded) and where the current loop stands.
struct LoopPosition {
    int loop = 0;         // current loop (the last one once done)
    int completed = 0;    // loops finished
    double inLoop = 0;    // seconds into the current loop
    bool done = false;
};

LoopPosition Locate(double played, double length, int loops) {
    LoopPosition at;
    if (played + Epsilon < length) {  // the usual case, inside the first loop: no division
        at.inLoop = std::max(0.0, played);
        return at;
    }
    if (length <= 0) {
        at.done = true;
        at.completed = loops < 0 ? 1 : loops;
        at.loop = std::max(0, at.completed - 1);
        return at;
    }
    const double whole = std::floor((played + Epsilon) / length);
    const int count = whole > 1e9 ? 1000000000 : static_cast<int>(std::max(0.0, whole));
    if (loops >= 0 && count >= loops) {
        at.done = true;
        at.completed = loops;
        at.loop = std::max(0, loops - 1);
        at.inLoop = length;
        return at;
    }
    at.completed = count;
    at.loop = count;
    at.inLoop = std::clamp(played - static_cast<double>(count) * length, 0.0, length);
    return at;
}

// Whether the frame loop may advance the tween from its TweenHot alone: a started tween of one loop,
// written through a function or to its transform, with nothing to report along the way. A transform
// tween goes only while its target is its transform, so that one liveness check covers both.
bool RunsFast(const TweenSlot& s) {
    if (!(s.alive && s.playing && !s.nested && s.kind == SlotKind::Tweener && s.started && !s.complete &&
          s.loops == 1 && s.motion != Motion::None && !s.hasOnUpdate && s.ease != Ease::Custom && s.elapsed >= s.delay))
        return false;
    if (s.hasTarget && !s.target.RawHandle()) return false;
    if (s.access == detail::AccessKind::Function) return true;
    return s.access == detail::AccessKind::Transform && s.hasTarget && s.target.RawHandle() == s.transform.RawHandle();
}

glm::vec4 Read(TweenSlot& s) {
    if (s.access == detail::AccessKind::Function) return s.read ? s.read() : glm::vec4(0.0f);
    if (s.access != detail::AccessKind::Transform) return glm::vec4(0.0f);
    Transform* t = s.transform.Get();
    if (!t) return glm::vec4(0.0f);
    switch (s.property) {
        case detail::TransformProperty::Position: return glm::vec4(t->position(), 0);
        case detail::TransformProperty::LocalPosition: return glm::vec4(t->localPosition, 0);
        case detail::TransformProperty::Rotation: return FromQuat(t->rotation());
        case detail::TransformProperty::LocalRotation: return FromQuat(t->localRotation);
        case detail::TransformProperty::LocalScale: return glm::vec4(t->localScale, 0);
        case detail::TransformProperty::AnchoredPosition:
            if (auto* r = dynamic_cast<RectTransform*>(t)) return glm::vec4(r->anchoredPosition, 0, 0);
            return glm::vec4(0.0f);
    }
    return glm::vec4(0.0f);
}

// The value to write with only the tween's axes taken from `value`: the others as they are now.
glm::vec4 Merged(TweenSlot& s, const glm::vec4& value) {
    if (s.axisMask == 0xF || IsRotation(s)) return value;
    glm::vec4 v = value;
    const glm::vec4 current = Read(s);
    for (int i = 0; i < 4; ++i)
        if (!(s.axisMask & (1u << i))) v[i] = current[i];
    return v;
}

// The value at progress t (0..1 of one loop) eased to e, in loop `loop`: the one place both paths
// compute a tween's value from its slot.
glm::vec4 Shape(const TweenSlot& s, float t, float e, int loop) {
    glm::vec4 v(0.0f);
    switch (s.motion) {
        case Motion::Lerp:
            v = e == 1.0f ? s.end : e == 0.0f ? s.start : s.start + (s.end - s.start) * e;
            if (loop > 0) v += (s.end - s.start) * static_cast<float>(loop);  // incremental loops
            break;
        case Motion::Slerp:
            v = e == 1.0f ? s.end : e == 0.0f ? s.start : FromQuat(glm::slerp(ToQuat(s.start), ToQuat(s.end), e));
            break;
        case Motion::Jump: {
            v = e == 1.0f ? s.end : e == 0.0f ? s.start : s.start + (s.end - s.start) * e;
            if (e > 0.0f && e < 1.0f) {
                const float f = e * static_cast<float>(std::max(1, s.jumps));
                const float phase = f - std::floor(f);
                v.y += s.jumpPower * 4.0f * phase * (1.0f - phase);
            }
            break;
        }
        case Motion::Punch:
        case Motion::Shake: {
            // Both end exactly where they started.
            const glm::vec3 offset = s.motion == Motion::Punch ? s.strength * PunchWave(e, s.vibrato, s.elasticity)
                                                               : ShakeOffset(s, e);
            if (t >= 1.0f)
                v = s.start;
            else if (IsRotation(s))
                v = FromQuat(ToQuat(s.start) * EulerToQuat(offset));
            else
                v = s.start + glm::vec4(offset, 0.0f);
            break;
        }
        case Motion::None: break;
    }
    if (s.snapping && !IsRotation(s))
        for (int i = 0; i < 4; ++i) v[i] = std::nearbyint(v[i]);  // halves to the even neighbour
    return v;
}

// One frame of a tween on the fast lane, `step` >= 0. It does exactly what GotoTweener would and declines
// (returns false) whenever anything else could happen: the target is gone or the end is reached. On the
// lane `elapsed` only grows from where it was at least the delay, so the time played is never negative.
inline bool AdvanceMidFlight(detail::TweenHot& h, TweenManager& manager, std::uint32_t index, double step) {
    if (h.target && !h.target->object) return false;
    const double elapsed = h.elapsed + step;
    const double played = elapsed - h.delay;
    if (!(played + Epsilon < h.duration)) return false;
    h.elapsed = elapsed;
    const float t = std::min(1.0f, static_cast<float>(played) * h.inverseDuration);
    // The default ease and Linear inline, written exactly as Eases::Evaluate computes them; only the
    // curves with parameters read them from the slot.
    float e;
    if (h.ease == Ease::OutQuad) [[likely]] {
        const float u = 1.0f - t;
        e = 1.0f - u * u;
    } else if (h.ease == Ease::Linear) {
        e = t;
    } else if (Eases::TakesParameters(h.ease)) {
        const TweenSlot& s = manager.At(index);
        e = Eases::Evaluate(h.ease, t, s.easeParam1, s.easeParam2);
    } else {
        e = Eases::Evaluate(h.ease, t, 0.0f, 0.0f);
    }
    // As Shape for a lerp: the ends exactly, anything between (or NaN) by the lerp.
    glm::vec4 v;
    if (h.shape & detail::LaneFromSlot) [[unlikely]]
        v = Shape(manager.At(index), t, e, 0);
    else if (e > 0.0f && e < 1.0f) [[likely]]
        v = h.start + (h.end - h.start) * e;
    else
        v = e == 1.0f ? h.end : e == 0.0f ? h.start : h.start + (h.end - h.start) * e;
    if (h.shape & detail::LaneMerge) [[unlikely]]
        v = Merged(manager.At(index), v);
    h.writer(v);
    return true;
}

}  // namespace

TweenManager::TweenManager() : identity("TweenManager") {
    hookId = Application::Current().AddFrameHook(FrameStage::AfterRoutines, [this] {
        Update(Time::deltaTime(), Time::unscaledDeltaTime());
    });
}

TweenManager::~TweenManager() {
    if (Application* app = Application::TryCurrent()) app->RemoveFrameHook(hookId);
}

TweenManager& TweenManager::Current() { return Application::Current().GetService<TweenManager>(); }

TweenManager* TweenManager::Find(int managerId) {
    Application* app = Application::TryCurrent();
    if (!app) return nullptr;
    TweenManager* m = app->FindService<TweenManager>();
    return m && m->Id() == managerId ? m : nullptr;
}

TweenId TweenManager::Create(SlotKind kind) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        if ((slotCount >> BlockShift) >= blocks.size()) {
            blocks.push_back(std::make_unique<TweenSlot[]>(BlockSize));
            hotBlocks.push_back(std::make_unique<detail::TweenHot[]>(BlockSize));
        }
        index = slotCount++;
    }
    TweenSlot& s = At(index);
    s.alive = true;
    s.playing = true;
    s.kind = kind;
    s.ease = kind == SlotKind::Sequence ? Ease::Linear : defaultEase;
    s.easeParam1 = Eases::DefaultParam1(s.ease);
    s.easeParam2 = Eases::DefaultParam2(s.ease);
    ++aliveCount;
    (updating ? pending : active).push_back({&Hot(index), index});
    return TweenId{index, s.generation, Id()};
}

TweenSlot* TweenManager::Resolve(const TweenId& id) {
    if (id.generation == 0 || id.index >= slotCount || id.manager != Id()) return nullptr;
    TweenSlot& s = At(id.index);
    if (!s.alive || s.generation != id.generation) return nullptr;
    // Whoever asks may read or change it: the slot is made whole first.
    Demote(id.index);
    return &s;
}

void TweenManager::Demote(std::uint32_t index) {
    detail::TweenHot& h = Hot(index);
    if (!h.fast) return;
    At(index).elapsed = h.elapsed;
    h.fast = false;
}

void TweenManager::Promote(std::uint32_t index) {
    const TweenSlot& s = At(index);
    detail::TweenHot& h = Hot(index);
    h.elapsed = s.elapsed;
    h.delay = s.delay;
    h.duration = s.duration;
    h.inverseDuration = s.inverseDuration;
    h.ease = s.ease;
    h.unscaled = s.ignoreTimeScale;
    h.start = s.start;
    h.end = s.end;
    h.shape = static_cast<std::uint8_t>(((s.motion != Motion::Lerp || s.snapping) ? detail::LaneFromSlot : 0) |
                                        ((s.axisMask != 0xF && !IsRotation(s)) ? detail::LaneMerge : 0));
    h.target = s.hasTarget ? s.target.RawHandle().get() : nullptr;
    h.fast = true;
}

const TweenSlot* TweenManager::Peek(const TweenId& id) const {
    if (id.generation == 0 || id.index >= slotCount || id.manager != Id()) return nullptr;
    const TweenSlot& s = At(id.index);
    return s.alive && s.generation == id.generation ? &s : nullptr;
}

const TweenSlot* TweenManager::Resolve(const TweenId& id) const {
    return const_cast<TweenManager*>(this)->Resolve(id);
}

bool TweenManager::AliveAs(std::uint32_t index, std::uint32_t generation) const {
    const TweenSlot& s = At(index);
    return s.alive && s.generation == generation;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    updating = true;
    // Tweens made while updating go to `pending`, so the list holds still and is read from locals (a
    // setter's call would otherwise make the compiler reload it every turn).
    const Active* const first = active.data();
    const Active* const last = first + active.size();
    // Time running backwards is the slow path's business: every tween leaves the fast lane for the frame.
    if (deltaTime < 0 || unscaledDeltaTime < 0)
        for (const Active* a = first; a != last; ++a) Demote(a->index);
    const double steps[2] = {deltaTime, unscaledDeltaTime};  // by TweenHot::unscaled
    for (const Active* a = first; a != last; ++a) {
        detail::TweenHot& h = *a->hot;
        if (h.fast) {
            try {
                if (AdvanceMidFlight(h, *this, a->index, steps[h.unscaled])) continue;
            } catch (...) {
                // A setter threw: say so once and drop the tween rather than fail every frame.
                Demote(a->index);
                LogException(std::current_exception(), At(a->index).target.Get());
                if (At(a->index).alive) Kill(a->index, false);
                continue;
            }
            Demote(a->index);
        }
        const std::uint32_t index = a->index;
        TweenSlot& s = At(index);
        if (!s.alive || s.nested) continue;
        if (s.hasTarget && !s.target.Get()) {
            Kill(index, false);
            continue;
        }
        if (!s.playing) continue;
        const std::uint32_t generation = s.generation;
        const double step = s.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        bool alive = false;
        try {
            alive = Goto(index, s.elapsed + step);
        } catch (...) {
            // A getter or setter threw: say so once and drop the tween rather than fail every frame.
            LogException(std::current_exception(), s.target.Get());
            if (AliveAs(index, generation)) Kill(index, false);
            continue;
        }
        if (!alive || !AliveAs(index, generation)) continue;
        if (s.complete) {
            if (s.autoKill)
                Kill(index, false);
            else
                s.playing = false;
        } else if (RunsFast(s)) {
            Promote(index);
        }
    }
    if (activeChanged) {
        std::erase_if(active, [this](const Active& a) {
            const TweenSlot& s = At(a.index);
            return !s.alive || s.nested;
        });
        activeChanged = false;
    }
    active.insert(active.end(), pending.begin(), pending.end());
    pending.clear();
    updating = false;
    Recycle();
}

void TweenManager::Recycle() {
    for (std::uint32_t index : dead) {
        TweenSlot& s = At(index);
        const std::uint32_t generation = s.generation;
        auto items = std::move(s.items);
        items.clear();  // keeps its capacity: a reused sequence slot does not allocate again
        s = TweenSlot{};
        detail::TweenHot& h = Hot(index);
        h.fast = false;
        h.target = nullptr;
        h.writer.Clear();
        s.items = std::move(items);
        s.generation = generation;
        freeSlots.push_back(index);
    }
    dead.clear();
}

bool TweenManager::Fire(std::uint32_t index, std::function<void()> TweenSlot::*callback) {
    TweenSlot& s = At(index);
    if (!(s.*callback)) return s.alive;
    const std::uint32_t generation = s.generation;
    // Moved out while it runs, so the callback may replace itself or kill its tween safely.
    std::function<void()> fn = std::move(s.*callback);
    s.*callback = nullptr;
    Guarded(s.target.Get(), fn);
    if (s.generation == generation && !(s.*callback)) s.*callback = std::move(fn);
    return AliveAs(index, generation);
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    Demote(index);
    TweenSlot& s = At(index);
    if (!s.alive) return;
    if (complete && !s.complete && s.loops >= 0) {
        const std::uint32_t generation = s.generation;
        Complete(index);
        if (!AliveAs(index, generation)) return;
    }
    s.alive = false;
    s.playing = false;
    if (++s.generation == 0) s.generation = 1;
    --aliveCount;
    dead.push_back(index);
    activeChanged = true;
    // The parts die with their sequence.
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        const auto& item = s.items[i];
        if (item.child != NoSlot && AliveAs(item.child, item.childGeneration)) Kill(item.child, false);
    }
    Fire(index, &TweenSlot::onKill);
}

void TweenManager::Complete(std::uint32_t index) {
    Demote(index);
    TweenSlot& s = At(index);
    if (!s.alive || s.complete || s.loops < 0) return;
    const std::uint32_t generation = s.generation;
    if (!Goto(index, FullLength(index))) return;
    if (!AliveAs(index, generation) || s.nested) return;
    if (s.autoKill)
        Kill(index, false);
    else
        s.playing = false;
}

void TweenManager::Rewind(std::uint32_t index, bool includeDelay) {
    Demote(index);
    TweenSlot& s = At(index);
    if (!s.alive) return;
    const std::uint32_t generation = s.generation;
    if (s.kind == SlotKind::Sequence) {
        RewindChildren(index);
        if (!AliveAs(index, generation)) return;
    } else if (s.startupDone && s.started) {
        if (!Apply(index, 0.0f, 0)) return;
    }
    s.elapsed = includeDelay ? 0.0 : s.delay;
    s.started = false;
    s.complete = false;
    s.completedLoops = 0;
    s.playing = false;
}

void TweenManager::RewindChildren(std::uint32_t index) {
    TweenSlot& s = At(index);
    const std::uint32_t generation = s.generation;
    // Last first, so the earliest part's start value is what remains.
    for (std::size_t i = s.items.size(); i-- > 0;) {
        const auto& item = s.items[i];
        if (item.child == NoSlot || !AliveAs(item.child, item.childGeneration)) continue;
        if (!At(item.child).startupDone) continue;
        Rewind(item.child, true);
        if (!AliveAs(index, generation)) return;
    }
}

double TweenManager::SequenceLength(std::uint32_t sequence) const { return At(sequence).duration; }

double TweenManager::FullLength(std::uint32_t index) const {
    const TweenSlot& s = At(index);
    return static_cast<double>(s.delay) + static_cast<double>(s.duration) * std::max(1, s.loops);
}

bool TweenManager::Goto(std::uint32_t index, double elapsed) {
    Demote(index);
    return At(index).kind == SlotKind::Sequence ? GotoSequence(index, elapsed) : GotoTweener(index, elapsed);
}

bool TweenManager::Startup(std::uint32_t index) {
    TweenSlot& s = At(index);
    if (s.hasTarget && !s.target.Get()) {
        Kill(index, false);
        return false;
    }
    s.startupDone = true;
    if (s.kind == SlotKind::Sequence) {
        s.locked = true;
        return true;
    }
    if (s.motion == Motion::None) return true;
    if (s.access == detail::AccessKind::Transform && !s.transform.Get()) {
        Kill(index, false);
        return false;
    }
    s.start = Read(s);
    const bool rotation = IsRotation(s);
    if (s.relative && (s.motion == Motion::Lerp || s.motion == Motion::Slerp || s.motion == Motion::Jump)) {
        if (rotation)
            s.end = FromQuat(ToQuat(s.start) * ToQuat(s.end));
        else
            s.end = s.start + s.end;
    }
    if (!rotation)
        for (int i = 0; i < 4; ++i)
            if (!(s.axisMask & (1u << i))) s.end[i] = s.start[i];
    if (s.motion == Motion::Slerp && glm::dot(s.start, s.end) < 0.0f) s.end = -s.end;  // the shortest way
    return true;
}

bool TweenManager::Write(std::uint32_t index, const glm::vec4& value) {
    TweenSlot& s = At(index);
    if (s.hasTarget && !s.target.Get()) return false;
    if (s.access == detail::AccessKind::Transform && !s.transform.Get()) return false;
    // The writer is the setter or the write of the transform's property (nothing for a delayed call).
    Hot(index).writer(Merged(s, value));
    return true;
}

bool TweenManager::Apply(std::uint32_t index, float t, int loop) {
    TweenSlot& s = At(index);
    if (s.motion == Motion::None) return true;
    const float e = (s.ease == Ease::Custom && s.customEase) ? s.customEase(t)
                                                              : Eases::Evaluate(s.ease, t, s.easeParam1, s.easeParam2);
    if (!Write(index, Shape(s, t, e, loop))) {
        Kill(index, false);
        return false;
    }
    return true;
}

bool TweenManager::GotoTweener(std::uint32_t index, double elapsed) {
    TweenSlot& s = At(index);
    const std::uint32_t generation = s.generation;
    const double previous = s.elapsed;
    const bool forward = elapsed >= previous;
    s.elapsed = elapsed;
    if (elapsed < s.delay) {
        // Moved back before its start (inside a sequence playing backwards): show the start value.
        if (s.startupDone && s.started && previous >= s.delay && !Apply(index, 0.0f, 0)) return false;
        s.complete = false;
        s.completedLoops = 0;
        return true;
    }
    if (!s.startupDone && !Startup(index)) return false;
    if (!s.started && forward) {
        s.started = true;
        if (!Fire(index, &TweenSlot::onStart)) return false;
    }
    const LoopPosition at = Locate(elapsed - s.delay, s.duration, s.loops);
    float t = s.duration > 0 ? std::min(1.0f, static_cast<float>(at.inLoop) * s.inverseDuration) : 1.0f;
    if (s.loopType == LoopType::Yoyo && at.loop % 2 == 1) t = 1.0f - t;
    const int increments = (s.loopType == LoopType::Incremental && !IsRotation(s)) ? at.loop : 0;
    if (!Apply(index, t, increments)) return false;
    if (s.hasOnUpdate && !Fire(index, &TweenSlot::onUpdate)) return false;
    if (forward) {
        while (s.completedLoops < at.completed) {
            ++s.completedLoops;
            if (!Fire(index, &TweenSlot::onStepComplete)) return false;
        }
        if (at.done && !s.complete) {
            s.complete = true;
            if (!Fire(index, &TweenSlot::onComplete)) return false;
        }
    } else {
        s.completedLoops = at.completed;
        if (!at.done) s.complete = false;
    }
    return AliveAs(index, generation);
}

bool TweenManager::GotoSequence(std::uint32_t index, double elapsed) {
    TweenSlot& s = At(index);
    const std::uint32_t generation = s.generation;
    const double previous = s.elapsed;
    const bool forward = elapsed >= previous;
    const bool wasPlaying = s.started && previous >= s.delay;
    s.elapsed = elapsed;
    if (elapsed < s.delay) return true;
    if (!s.startupDone && !Startup(index)) return false;
    if (!s.started && forward) {
        s.started = true;
        if (!Fire(index, &TweenSlot::onStart)) return false;
    }
    const double length = s.duration;
    const LoopPosition to = Locate(elapsed - s.delay, length, s.loops);
    // Timeline position of a point of play: yoyo loops run the timeline backwards, and the ease (Linear
    // unless set) maps play time to timeline time.
    auto timeline = [&](int loop, double inLoop) {
        double p = (s.loopType == LoopType::Yoyo && loop % 2 == 1) ? length - inLoop : inLoop;
        if (s.ease != Ease::Linear && length > 0) {
            const float f = static_cast<float>(p / length);
            const float e = (s.ease == Ease::Custom && s.customEase) ? s.customEase(f)
                                                                      : Eases::Evaluate(s.ease, f, s.easeParam1, s.easeParam2);
            p = static_cast<double>(e) * length;
        }
        return p;
    };
    if (length <= 0) {
        if (!wasPlaying && !PlayTimeline(index, -1.0, 0.0)) return false;
    } else if (forward) {
        LoopPosition from = wasPlaying ? Locate(previous - s.delay, length, s.loops) : LoopPosition{};
        double cursor = wasPlaying ? timeline(from.loop, from.inLoop) : -1.0;
        for (int loop = from.loop; loop <= to.loop; ++loop) {
            if (loop != from.loop) {
                // A new loop: restart loops rewind every part; yoyo loops turn around where they are.
                if (s.loopType == LoopType::Yoyo) {
                    cursor = timeline(loop, 0.0);
                } else {
                    RewindChildren(index);
                    if (!AliveAs(index, generation)) return false;
                    cursor = -1.0;
                }
            }
            const double target = timeline(loop, loop == to.loop ? to.inLoop : length);
            if (!PlayTimeline(index, cursor, target)) return false;
            cursor = target;
        }
    } else {
        const LoopPosition from = Locate(previous - s.delay, length, s.loops);
        if (!PlayTimeline(index, timeline(from.loop, from.inLoop), timeline(to.loop, to.inLoop))) return false;
    }
    if (!Fire(index, &TweenSlot::onUpdate)) return false;
    if (forward) {
        while (s.completedLoops < to.completed) {
            ++s.completedLoops;
            if (!Fire(index, &TweenSlot::onStepComplete)) return false;
        }
        if (to.done && !s.complete) {
            s.complete = true;
            if (!Fire(index, &TweenSlot::onComplete)) return false;
        }
    } else {
        s.completedLoops = to.completed;
        if (!to.done) s.complete = false;
    }
    return AliveAs(index, generation);
}

bool TweenManager::PlayTimeline(std::uint32_t index, double from, double to) {
    TweenSlot& s = At(index);
    const std::uint32_t generation = s.generation;
    if (to < from) {
        // Backwards: parts go back to their state at `to`, last first; callbacks stay quiet.
        for (std::size_t i = s.items.size(); i-- > 0;) {
            const auto item = s.items[i];
            if (item.child == NoSlot || !AliveAs(item.child, item.childGeneration)) continue;
            const TweenSlot& child = At(item.child);
            if (!child.startupDone) continue;
            const double local = std::clamp(to - item.at, 0.0, item.length);
            if (local < child.elapsed) Goto(item.child, local);
            if (!AliveAs(index, generation)) return false;
        }
        return true;
    }
    // Forwards, in steps from one part's start or end to the next, so that everything that happens in
    // one advance happens in timeline order, and parts that start together go in the order added.
    double cursor = from;
    while (true) {
        double next = to;
        for (const auto& item : s.items) {
            if (item.at > cursor + Epsilon && item.at < next) next = item.at;
            if (item.child != NoSlot) {
                const double end = item.at + item.length;
                if (end > cursor + Epsilon && end < next) next = end;
            }
        }
        for (std::size_t i = 0; i < s.items.size(); ++i) {
            const auto& item = s.items[i];
            if (item.at > next + Epsilon) continue;
            if (item.child == NoSlot) {
                // Fired once, in the step that reaches it; before the start (cursor < 0) time 0 counts.
                const bool reached = cursor < 0 ? item.at >= 0 : item.at > cursor + Epsilon;
                if (item.callback && reached) {
                    Guarded(s.target.Get(), item.callback);
                    if (!AliveAs(index, generation)) return false;
                }
                continue;
            }
            if (!AliveAs(item.child, item.childGeneration)) continue;
            const TweenSlot& child = At(item.child);
            const double full = item.length;
            const double local = std::min(next - item.at, full);
            if (child.complete && local >= full - Epsilon) continue;
            Goto(item.child, std::max(0.0, local));
            if (!AliveAs(index, generation)) return false;
        }
        if (next >= to) break;
        cursor = next;
    }
    return true;
}

bool TweenManager::AddToSequence(std::uint32_t sequence, const TweenId& childId, double at, bool prepend) {
    TweenSlot& s = At(sequence);
    if (s.locked) {
        Log::Error("A sequence takes parts only until it starts playing or is nested; this one did.", s.target.Get());
        return false;
    }
    TweenSlot* child = Resolve(childId);
    if (!child) {
        Log::Warning("A tween added to a sequence is no longer active; it was left out.", s.target.Get());
        return false;
    }
    if (childId.index == sequence || child->nested) {
        Log::Error("A tween can be part of one sequence only, and a sequence cannot contain itself.", s.target.Get());
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("Endless loops play once inside a sequence.", child->target.Get());
        child->loops = 1;
    }
    if (child->started || child->elapsed > 0) Rewind(childId.index, true);
    child->nested = true;
    child->locked = true;
    activeChanged = true;
    child->parent = sequence;
    const double length = FullLength(childId.index);
    if (prepend) {
        for (auto& item : s.items) item.at += length;
        at = 0;
        s.duration = static_cast<float>(s.duration + length);
        s.items.insert(s.items.begin(), detail::SequenceItem{at, childId.index, childId.generation, length, {}});
    } else {
        s.items.push_back(detail::SequenceItem{at, childId.index, childId.generation, length, {}});
        s.duration = static_cast<float>(std::max<double>(s.duration, at + length));
    }
    s.lastInsertAt = at;
    return true;
}

bool TweenManager::AddCallbackToSequence(std::uint32_t sequence, std::function<void()> callback, double at,
                                         bool prepend) {
    TweenSlot& s = At(sequence);
    if (s.locked) {
        Log::Error("A sequence takes parts only until it starts playing or is nested; this one did.", s.target.Get());
        return false;
    }
    detail::SequenceItem item{std::max(0.0, at), NoSlot, 0, 0.0, std::move(callback)};
    if (prepend)
        s.items.insert(s.items.begin(), std::move(item));
    else
        s.items.push_back(std::move(item));
    s.duration = static_cast<float>(std::max<double>(s.duration, at));
    return true;
}

bool TweenManager::AddIntervalToSequence(std::uint32_t sequence, double seconds, bool prepend) {
    TweenSlot& s = At(sequence);
    if (s.locked) {
        Log::Error("A sequence takes parts only until it starts playing or is nested; this one did.", s.target.Get());
        return false;
    }
    seconds = std::max(0.0, seconds);
    if (prepend)
        for (auto& item : s.items) item.at += seconds;
    s.duration = static_cast<float>(s.duration + seconds);
    return true;
}

int TweenManager::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    int killed = 0;
    for (auto* list : {&active, &pending}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::uint32_t index = (*list)[i].index;
            const TweenSlot& s = At(index);
            if (!s.alive || s.nested || s.target.RawPointer() != target) continue;
            Kill(index, complete);
            ++killed;
        }
    }
    return killed;
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    for (auto* list : {&active, &pending})
        for (const Active& a : *list) {
            const TweenSlot& s = At(a.index);
            if (s.alive && !s.nested && s.playing && s.target.RawPointer() == target) return true;
        }
    return false;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    for (auto* list : {&active, &pending})
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::uint32_t index = (*list)[i].index;
            if (!At(index).alive || At(index).nested) continue;
            Kill(index, complete);
            ++killed;
        }
    return killed;
}

}  // namespace Engine
