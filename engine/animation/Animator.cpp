/*
 * Runs one state machine per controller layer, writes the resulting pose into the entity tree,
 * then hands out the clip events that were passed. Evaluate drives this in a fixed order: step the
 * layers, apply their poses, dispatch. Parameter values and layer states run parallel to the
 * controller's own lists, so an index into one is valid in the other once ResetState has built
 * them. Track bindings are built separately by Bind, at the first Evaluate after they were marked
 * stale.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

const char* TypeName(AnimatorControllerParameterType type) {
    return EnumNames<AnimatorControllerParameterType>::names[static_cast<int>(type)].data();
}

}  // namespace

void Animator::SetRuntimeAnimatorController(const Ref<AnimatorController>& value) {
    controller = value;
    // Only marks the bindings stale. They point at the previous controller's clips and tracks, so
    // Evaluate rebuilds them before it writes another pose.
    bound = false;
    ResetState();
}

void Animator::Rebind() {
    bound = false;
    ResetState();
}

// Without a controller this leaves initialized false, so the methods that initialise on demand try
// again once there is one.
void Animator::ResetState() {
    initialized = false;
    values.clear();
    layers.clear();
    if (!controller) return;
    for (const auto& p : controller->parameters) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever default the controller gives it; otherwise a reset could
        // fire a transition nobody asked for.
        v.b = p.type == AnimatorControllerParameterType::Trigger ? false : p.defaultBool;
        values.push_back(v);
    }
    // One entry per controller layer, in the same order, each at second 0 of its default state.
    for (const auto& layer : controller->layers) layers.push_back({layer.defaultState, 0.0});
    pending.reserve(16);
    initialized = true;
}

void Animator::Awake() {
    // Setting a parameter or calling Play before Awake has already initialised the animator; a
    // second reset here would throw those values away.
    if (!initialized) ResetState();
}

void Animator::OnDisable() {
    // Drops parameter values, unconsumed triggers and the current states. The bindings are kept,
    // since the entity tree is not assumed to have changed.
    if (!keepAnimatorStateOnDisable) ResetState();
}

void Animator::Update() { Evaluate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

int Animator::layerCount() const { return controller ? static_cast<int>(controller->layers.size()) : 0; }

// ---- parameters ----

int Animator::ParameterIndex(int nameHash, AnimatorControllerParameterType type, const char* typeName) const {
    // The index returned is valid in both controller->parameters and values. The result is -1
    // without a controller, for an unknown name (silently) and for a parameter of another type
    // (with a warning); callers then do nothing or return a zero value.
    if (!controller) return -1;
    // Parameters may be used before Awake or the first update, and values must be filled before a
    // caller indexes it. The cast lets the const getters do this too.
    if (!initialized) const_cast<Animator*>(this)->ResetState();
    const int index = controller->FindParameter(nameHash);
    if (index < 0) return -1;
    const auto& p = controller->parameters[index];
    if (p.type != type) {
        Log::Warning("Animator on '" + GetName() + "': parameter '" + p.name + "' is a " + TypeName(p.type) +
                         ", not a " + typeName + "; left unchanged.",
                     this);
        return -1;
    }
    return index;
}

void Animator::SetTrigger(int nameHash) {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Trigger, "Trigger");
    if (i >= 0) values[i].b = true;
}

void Animator::ResetTrigger(int nameHash) {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Trigger, "Trigger");
    if (i >= 0) values[i].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = ParameterIndex(StringToHash(name), AnimatorControllerParameterType::Trigger, "Trigger");
    return i >= 0 && values[i].b;
}

void Animator::SetInteger(int nameHash, int value) {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Int, "Int");
    if (i >= 0) values[i].i = value;
}

int Animator::GetInteger(int nameHash) const {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Int, "Int");
    // A missing or mistyped parameter reads as 0, the same as a stored 0. HasParameter tells
    // whether the name exists, but does not check its type.
    return i >= 0 ? values[i].i : 0;
}

void Animator::SetBool(int nameHash, bool value) {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Bool, "Bool");
    if (i >= 0) values[i].b = value;
}

bool Animator::GetBool(int nameHash) const {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Bool, "Bool");
    return i >= 0 && values[i].b;
}

void Animator::SetFloat(int nameHash, float value) {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Float, "Float");
    if (i >= 0) values[i].f = value;
}

float Animator::GetFloat(int nameHash) const {
    int i = ParameterIndex(nameHash, AnimatorControllerParameterType::Float, "Float");
    return i >= 0 ? values[i].f : 0.0f;
}

bool Animator::HasParameter(int nameHash) const { return controller && controller->FindParameter(nameHash) >= 0; }

// ---- states ----

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (!controller) return;
    if (!initialized) ResetState();
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        const auto& layerData = controller->layers[l];
        const int state = layerData.FindState(stateNameHash);
        if (state < 0) continue;
        layers[l].state = state;
        // Turns a fraction of the state's length into seconds: 0.5 in a 2 s state starts at 1 s.
        // Events before that point are not sent, because the next step collects from this time on.
        // The pose itself changes only at the next Evaluate.
        layers[l].time = normalizedTime * layerData.states[state].Length();
        return;
    }
    Log::Warning("Animator on '" + GetName() + "': Play found no such state" +
                     (layer >= 0 ? " in layer " + std::to_string(layer) : std::string()) + ".",
                 this);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller || layer < 0 || layer >= layerCount()) return info;
    if (!initialized) const_cast<Animator*>(this)->ResetState();
    const AnimatorState& state = controller->layers[layer].states[layers[layer].state];
    info.fullPathHash = state.fullPathHash;
    info.shortNameHash = state.nameHash;
    info.length = state.Length();
    // The time is not wrapped or clamped, so a loop halfway through its third pass reports 2.5,
    // and a finished non-looping state goes on rising past 1.
    info.normalizedTime = static_cast<float>(layers[layer].time / info.length);
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

bool Animator::ConditionHolds(const AnimatorCondition& c) const {
    const ParameterValue& v = values[c.parameter];
    const auto type = controller->parameters[c.parameter].type;
    switch (c.mode) {
        // Bools and triggers share the b field, so If serves both. Testing a trigger does not
        // consume it; StepLayer does that once a transition fires.
        case AnimatorConditionMode::If: return v.b;
        case AnimatorConditionMode::IfNot: return !v.b;
        case AnimatorConditionMode::Greater:
            return type == AnimatorControllerParameterType::Int ? v.i > c.threshold : v.f > c.threshold;
        case AnimatorConditionMode::Less:
            return type == AnimatorControllerParameterType::Int ? v.i < c.threshold : v.f < c.threshold;
        // Equality is tested on the integer value, with the threshold rounded to the nearest
        // integer: 2.9999 compares as 3, where a plain cast would give 2.
        case AnimatorConditionMode::Equals: return v.i == static_cast<int>(std::lround(c.threshold));
        case AnimatorConditionMode::NotEqual: return v.i != static_cast<int>(std::lround(c.threshold));
    }
    return false;
}

// Exit time of a non-looping state: reached once the state is that far. Of a looping state: reached when
// this update crosses it in some pass (exit time 0.5 fires at 0.5, 1.5, 2.5...; an exit time past 1 waits
// for that pass first).
bool Animator::TransitionHolds(const AnimatorStateTransition& t, const AnimatorState& state, double prev,
                               double now) const {
    // All conditions must hold; an empty list passes, leaving the decision to the exit time.
    for (const auto& c : t.conditions)
        if (!ConditionHolds(c)) return false;
    if (!t.hasExitTime) return true;
    const double length = state.Length();
    const double prevN = prev / length, nowN = now / length;
    // Also keeps an exit time past 1 from firing early: 1.25 has the fraction 0.25, but the
    // crossing at 0.25 in the first pass stops here.
    if (nowN < t.exitTime) return false;
    // Past its exit time a non-looping state stays eligible, so a condition that turns true later
    // fires at the next update.
    if (!state.loop) return true;
    const double fraction = t.exitTime - std::floor(t.exitTime);
    // Compares how many times the exit point had been passed before and after this step. With exit
    // time 0.5 and a 2 s loop, going from 2.9 s to 3.1 s gives 1.45 and 1.55; less 0.5, the floors
    // are 0 and 1, so it fires. The conditions must hold in that same update, or the transition
    // waits for the next pass.
    return std::floor(nowN - fraction) > std::floor(prevN - fraction);
}

void Animator::StepLayer(int l, float deltaTime) {
    const AnimatorControllerLayer& layer = controller->layers[l];
    LayerRuntime& rt = layers[l];
    const AnimatorState& state = layer.states[rt.state];
    const double prev = rt.time;
    rt.time += static_cast<double>(deltaTime) * state.speed;
    // Collected before the transitions are looked at, so events passed in the update that leaves a
    // state still go out. It needs the old time as well, hence prev.
    CollectEvents(state, prev, rt.time);

    const AnimatorStateTransition* fired = nullptr;
    for (const auto& t : layer.anyStateTransitions) {
        // Without this check an any-state transition whose condition stays true would restart its
        // own destination at every update.
        if (t.destination == rt.state && !t.canTransitionToSelf) continue;
        if (TransitionHolds(t, state, prev, rt.time)) {
            fired = &t;
            break;
        }
    }
    // The state's own transitions count only if no any-state transition held. At most one
    // transition fires per layer and update, so a chain of states takes several updates.
    if (!fired)
        for (const auto& t : state.transitions)
            if (TransitionHolds(t, state, prev, rt.time)) {
                fired = &t;
                break;
            }
    if (!fired) return;
    // Only the triggers of the transition that fired are consumed; those of other transitions stay
    // set. The layers share the parameters, so a trigger consumed here is already unset when later
    // layers step in this update.
    for (const auto& c : fired->conditions)
        if (controller->parameters[c.parameter].type == AnimatorControllerParameterType::Trigger) values[c.parameter].b = false;
    rt.state = fired->destination;
    // The offset is a fraction of the new state's length: 0.25 of a 4 s state starts at 1 s. Time
    // by which the old state overshot its exit is not carried over.
    rt.time = fired->offset * layer.states[rt.state].Length();
}

// Events in [prev, now): one at time 0 fires in the first update of its state, and each fires once per pass.
void Animator::CollectEvents(const AnimatorState& state, double prev, double now) {
    // No time passed, or time running backwards through a negative speed, yields no events.
    if (!state.clip || state.clip->events.empty() || now <= prev) return;
    const auto& events = state.clip->events;
    if (!state.loop) {
        // The time of a non-looping state runs on past the clip's end, so an event placed exactly
        // at the end is still passed, once.
        for (const auto& e : events)
            if (prev <= e.time && e.time < now) pending.push_back({&e, state.clip.Get()});
        return;
    }
    const double length = state.Length();
    long long first = static_cast<long long>(std::floor(prev / length));
    const long long last = static_cast<long long>(std::floor(now / length));
    // After a very long step only the latest passes are kept: from pass 0 to 99, first becomes 36,
    // which leaves 64 passes.
    if (last - first >= MaxPassesPerUpdate) first = last - MaxPassesPerUpdate + 1;
    for (long long pass = first; pass <= last; ++pass)
        for (const auto& e : events) {
            // Shifts the event into the unwrapped time of this pass. In a 2 s loop stepping from
            // 1.9 s to 4.6 s, an event at 0.5 s is tried at 0.5, 2.5 and 4.5, and the last two are
            // queued. With passes in the outer loop, events come out in time order as long as the
            // clip lists them so.
            const double at = pass * length + e.time;
            if (prev <= at && at < now) pending.push_back({&e, state.clip.Get()});
        }
}

// ---- pose ----

Animator::BoundTrack Animator::BindTrack(const AnimationClip& clip, const AnimationTrack& track) {
    BoundTrack b;
    // Points into the clip's own track list, so the binding is usable only while the clip lives.
    b.track = &track;
    Entity* target = track.path.empty() ? GetEntity() : GetEntity()->FindChild(track.path);
    if (!target) {
        Log::Warning("Animator on '" + GetName() + "': clip '" + clip.GetName() + "' animates '" + track.path +
                         "', which is not under this entity; the track is skipped.",
                     this);
        // Entity and transform are still empty here, which is how ApplyPose recognises a track to
        // skip.
        return b;
    }
    b.entity = target;
    b.transform = target->GetTransform();
    if (track.property == AnimatedProperty::Color) {
        // A SpriteRenderer takes precedence over a UI graphic; Apply tests the two in the same
        // order.
        b.spriteRenderer = target->GetComponent<SpriteRenderer>();
        if (!b.spriteRenderer) b.graphic = target->GetComponent<UI::Graphic>();
        if (!b.spriteRenderer && !b.graphic)
            Log::Warning("Animator on '" + GetName() + "': clip '" + clip.GetName() + "' animates the colour of '" +
                             target->GetName() + "', which has no SpriteRenderer or UI graphic; the track is skipped.",
                         this);
    } else if (track.property == AnimatedProperty::AnchoredPosition) {
        if (!target->GetRectTransform()) {
            // An empty transform makes Apply return before its cast to RectTransform, which is
            // valid only for targets that passed this test.
            b.transform = {};
            Log::Warning("Animator on '" + GetName() + "': clip '" + clip.GetName() + "' animates the anchored position of '" +
                             target->GetName() + "', which is not a UI rectangle; the track is skipped.",
                         this);
        }
    } else if (track.property == AnimatedProperty::Sprite) {
        b.spriteRenderer = target->GetComponent<SpriteRenderer>();
        if (!b.spriteRenderer) b.image = target->GetComponent<UI::Image>();
        if (!b.spriteRenderer && !b.image)
            Log::Warning("Animator on '" + GetName() + "': clip '" + clip.GetName() + "' animates the sprite of '" +
                             target->GetName() + "', which has no SpriteRenderer or UI image; the track is skipped.",
                         this);
    }
    return b;
}

void Animator::Bind() {
    bindings.clear();
    stateBindings.clear();
    bound = true;
    if (!controller) return;
    for (const auto& layer : controller->layers) {
        std::vector<int> perState;
        for (const auto& state : layer.states) {
            const AnimationClip* clip = state.clip.Get();
            int index = -1;
            // States that share a clip share one binding, so a missing path or component is
            // reported once per clip and not once per state.
            for (std::size_t i = 0; i < bindings.size() && clip; ++i)
                if (bindings[i].clip == clip) index = static_cast<int>(i);
            if (clip && index < 0) {
                ClipBinding binding;
                binding.clip = clip;
                for (const auto& track : clip->tracks) binding.tracks.push_back(BindTrack(*clip, track));
                bindings.push_back(std::move(binding));
                index = static_cast<int>(bindings.size()) - 1;
            }
            // Pushed for states without a clip too (as -1), so that the position in perState stays
            // equal to the state index.
            perState.push_back(index);
        }
        stateBindings.push_back(std::move(perState));
    }
}

void Animator::Apply(const BoundTrack& b, float time) {
    const AnimationTrack& track = *b.track;
    // The discrete properties return early: they take the key in effect as it is and must not go
    // through Sample, which would blend between keys.
    if (track.property == AnimatedProperty::Active) {
        if (Entity* e = b.entity.Get()) {
            const bool active = track.keys[track.KeyAt(time)].value.x >= 0.5f;
            // SetActive is called only on a change, not at every update that finds the flag as it
            // should be.
            if (e->activeSelf() != active) e->SetActive(active);
        }
        return;
    }
    if (track.property == AnimatedProperty::Sprite) {
        const Ref<Sprite>& sprite = track.keys[track.KeyAt(time)].sprite;
        if (SpriteRenderer* r = b.spriteRenderer.Get())
            r->sprite = sprite;
        else if (UI::Image* image = b.image.Get())
            image->sprite = sprite;
        return;
    }
    const glm::vec4 v = track.Sample(time);
    // Writes either the one animated component, leaving the others as they were, or as many
    // components as the target has: two for an anchored position, three for a scale, four for a
    // colour.
    auto put = [&](auto& target) {
        if (track.component >= 0)
            target[track.component] = v.x;
        else
            for (int i = 0; i < target.length(); ++i) target[i] = v[i];
    };
    if (track.property == AnimatedProperty::Color) {
        if (SpriteRenderer* r = b.spriteRenderer.Get())
            put(r->color);
        else if (UI::Graphic* g = b.graphic.Get())
            put(g->color);
        return;
    }
    Transform* t = b.transform.Get();
    if (!t) return;
    switch (track.property) {
        case AnimatedProperty::LocalPosition: put(t->localPosition); break;
        case AnimatedProperty::LocalScale: put(t->localScale); break;
        case AnimatedProperty::AnchoredPosition:
            put(static_cast<RectTransform*>(t)->anchoredPosition);  // bound only to rect transforms
            break;
        case AnimatedProperty::LocalRotation: {
            // A track for one angle starts from the current rotation so the other two angles
            // survive the conversion back to a quaternion. A whole-value track overwrites all
            // three, so zero will do.
            glm::vec3 euler = track.component >= 0 ? t->localEulerAngles() : glm::vec3(0.0f);
            put(euler);
            t->localRotation = EulerToQuat(euler);
            break;
        }
        default: break;
    }
}

void Animator::ApplyPose(int l) {
    const LayerRuntime& rt = layers[l];
    const int index = stateBindings[l][rt.state];
    // A state without a clip writes nothing; the entities keep the values the previous state left.
    if (index < 0) return;
    const AnimatorState& state = controller->layers[l].states[rt.state];
    if (!state.clip) return;  // a clip destroyed under us leaves its binding stale
    const double length = state.Length();
    // A 2 s clip at 5 s shows its pose at 1 s when looping, and holds its pose at 2 s when not.
    const double t = state.loop ? std::fmod(rt.time, length) : std::min(rt.time, length);
    for (const BoundTrack& b : bindings[index].tracks)
        if (b.track && (b.transform || b.entity)) Apply(b, static_cast<float>(t));
}

// ---- events ----

void Animator::DispatchEvents() {
    if (pending.empty()) return;
    // A handler may destroy this animator or its entity. These references are tested after each
    // call instead of trusting this.
    Ref<Animator> self(this);
    Ref<Entity> entity(GetEntity());
    // Handlers may set parameters, play states or add events; take this update's list first.
    for (std::size_t n = 0; n < pending.size(); ++n) {
        // Copied, so it stays valid if a handler causes the list's storage to move.
        const PendingEvent p = pending[n];
        bool handled = false;
        // The component list is read afresh at each step because a handler may add or remove
        // components, which would invalidate an iterator.
        for (std::size_t i = 0; entity && i < entity->Components().size(); ++i) {
            Component* c = entity->Components()[i].get();
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
            if (!receiver || !Object::IsAlive(c) || c->IsDestroyRequested()) continue;
            // The call stands before the ||, so a receiver gets the event even when an earlier one
            // has handled it.
            Guarded(c, [&] { handled = receiver->OnAnimationEvent(p.event->functionName, p.event->arg) || handled; });
            // The animator is gone, and pending with it, so no member may be touched from here on.
            if (!self) return;
        }
        if (!handled)
            Log::Error("Animation event '" + p.event->functionName + "' of clip '" + p.clip->GetName() +
                           "' found no receiver on '" + GetName() + "'.",
                       this);
    }
    pending.clear();
}

void Animator::Evaluate(float deltaTime) {
    if (!controller) return;
    if (!initialized) ResetState();
    if (!bound) Bind();
    pending.clear();
    // With a step of 0 the layers are still evaluated: no events are collected, but a transition
    // that depends on conditions alone can fire.
    const float dt = deltaTime * speed;
    // Every layer steps before any pose is written, and events go out last, so handlers see the
    // new states and the finished pose.
    for (int l = 0; l < layerCount(); ++l) StepLayer(l, dt);
    for (int l = 0; l < layerCount(); ++l) ApplyPose(l);
    DispatchEvents();
}

}  // namespace Engine
