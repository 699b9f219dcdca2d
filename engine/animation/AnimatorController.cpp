/*
 * Builds a controller from JSON, turning the names in it into list indices so that the animator
 * need not search for them while stepping. The order of reading matters: parameters first, then
 * each layer's states, then its transitions, because conditions look up parameters and transitions
 * look up states. Names are matched by hash alone. The code following a Fail or FailWith call
 * relies on that call not returning.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"

namespace Engine {

// Returns the first match or -1. Two different names with the same hash would be indistinguishable
// here; Read rejects the second one as a duplicate.
int AnimatorControllerLayer::FindState(int nameHash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

namespace {

bool ModeFits(AnimatorControllerParameterType type, AnimatorConditionMode mode) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    // The pairs follow what Animator::ConditionHolds reads: If and IfNot look at the flag, Equals
    // and NotEqual at the integer. A float parameter with Equals would be compared through an
    // integer that is never set, so it is refused here.
    switch (type) {
        case T::Trigger: return mode == M::If;
        case T::Bool: return mode == M::If || mode == M::IfNot;
        case T::Float: return mode == M::Greater || mode == M::Less;
        case T::Int: return mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEqual;
    }
    return false;
}

AnimatorCondition ReadCondition(const JsonReader& json, const AnimatorController& controller) {
    AnimatorCondition c;
    std::string name;
    json.Field("parameter").Read(name);
    c.parameter = controller.FindParameter(AnimatorStringToHash(name));
    // Must stop the read, because the index is used on the parameter list just below.
    if (c.parameter < 0) json.Field("parameter").FailWith("no parameter named \"" + name + "\" in this controller");
    json.Get("mode", c.mode);
    json.Get("threshold", c.threshold);
    const auto type = controller.parameters[c.parameter].type;
    if (!ModeFits(type, c.mode))
        json.FailWith("mode " + std::string(EnumNames<AnimatorConditionMode>::names[static_cast<int>(c.mode)]) +
                      " does not apply to the " +
                      std::string(EnumNames<AnimatorControllerParameterType>::names[static_cast<int>(type)]) +
                      " parameter \"" + name + "\"");
    return c;
}

AnimatorStateTransition ReadTransition(const JsonReader& json, const AnimatorController& controller,
                                       const AnimatorControllerLayer& layer) {
    AnimatorStateTransition t;
    std::string to;
    json.Field("to").Read(to);
    // Only this layer's states are searched, so a transition cannot lead into another layer.
    t.destination = layer.FindState(AnimatorStringToHash(to));
    if (t.destination < 0) json.Field("to").FailWith("no state named \"" + to + "\" in layer \"" + layer.name + "\"");
    if (json.Has("conditions")) {
        JsonReader list = json.Field("conditions");
        if (!list.IsArray()) list.Fail("an array of conditions");
        for (std::size_t i = 0; i < list.Size(); ++i) t.conditions.push_back(ReadCondition(list.Element(i), controller));
    }
    // The presence of the field, not its value, makes the exit time count; without it the
    // transition depends on its conditions alone.
    t.hasExitTime = json.Get("exitTime", t.exitTime);
    json.Get("duration", t.duration);
    json.Get("offset", t.offset);
    json.Get("canTransitionToSelf", t.canTransitionToSelf);
    // Only warns; ReadTransitions then leaves the transition out. If it were kept, TransitionHolds
    // would find nothing against it and fire it at every update.
    if (!t.hasExitTime && t.conditions.empty())
        Log::Warning("Animator controller '" + json.File() + "', field '" + json.Pointer() +
                     "': a transition without conditions or exit time never fires.");
    return t;
}

std::vector<AnimatorStateTransition> ReadTransitions(const JsonReader& json, std::string_view field,
                                                     const AnimatorController& controller,
                                                     const AnimatorControllerLayer& layer) {
    // A missing field is an ordinary case and gives an empty list. File order is kept, since the
    // first transition that holds wins.
    std::vector<AnimatorStateTransition> out;
    if (!json.Has(field)) return out;
    JsonReader list = json.Field(field);
    if (!list.IsArray()) list.Fail("an array of transitions");
    for (std::size_t i = 0; i < list.Size(); ++i) {
        AnimatorStateTransition t = ReadTransition(list.Element(i), controller, layer);
        if (t.hasExitTime || !t.conditions.empty()) out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

void AnimatorController::Read(const JsonReader& json) {
    // Cleared first, so that reading again replaces the old content and the duplicate checks see
    // only this file's entries.
    parameters.clear();
    layers.clear();
    if (json.Has("parameters")) {
        JsonReader list = json.Field("parameters");
        if (!list.IsArray()) list.Fail("an array of parameters");
        for (std::size_t i = 0; i < list.Size(); ++i) {
            JsonReader p = list.Element(i);
            AnimatorControllerParameter param;
            p.Field("name").Read(param.name);
            param.nameHash = AnimatorStringToHash(param.name);
            // The parameter is not in the list yet, so a match can only be an earlier one.
            if (FindParameter(param.nameHash) >= 0) p.Field("name").FailWith("a second parameter \"" + param.name + "\"");
            p.Field("type").Read(param.type);
            if (p.Has("default")) {
                switch (param.type) {
                    case AnimatorControllerParameterType::Float: p.Field("default").Read(param.defaultFloat); break;
                    case AnimatorControllerParameterType::Int: p.Field("default").Read(param.defaultInt); break;
                    // Covers Bool and Trigger. A trigger's default is read but has no effect, as
                    // Animator::ResetState starts triggers unset.
                    default: p.Field("default").Read(param.defaultBool); break;
                }
            }
            parameters.push_back(std::move(param));
        }
    }
    JsonReader layerList = json.Field("layers");
    if (!layerList.IsArray() || layerList.Size() == 0) layerList.Fail("a non-empty array of layers");
    for (std::size_t l = 0; l < layerList.Size(); ++l) {
        JsonReader lj = layerList.Element(l);
        AnimatorControllerLayer layer;
        // The fallback name stays if the file gives none. It must be settled before the states are
        // read, as it goes into their full path hashes.
        layer.name = l == 0 ? "Base Layer" : "Layer " + std::to_string(l);
        lj.Get("name", layer.name);
        JsonReader stateList = lj.Field("states");
        if (!stateList.IsArray() || stateList.Size() == 0) stateList.Fail("a non-empty array of states");
        // Names first, so transitions may point at any state.
        for (std::size_t s = 0; s < stateList.Size(); ++s) {
            JsonReader sj = stateList.Element(s);
            AnimatorState state;
            sj.Field("name").Read(state.name);
            state.nameHash = AnimatorStringToHash(state.name);
            if (layer.FindState(state.nameHash) >= 0) sj.Field("name").FailWith("a second state \"" + state.name + "\"");
            // Joined with a dot: state Idle in the first, unnamed layer hashes "Base Layer.Idle".
            state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
            std::string clipPath;
            if (sj.Get("clip", clipPath) && !clipPath.empty()) {
                state.clip = Resources::Load<AnimationClip>(clipPath);
                // A clip that fails to load does not fail the controller; the state and its
                // transitions remain.
                if (!state.clip)
                    Log::Error("Animator controller '" + json.File() + "': state \"" + state.name + "\" has clip '" +
                               clipPath + "', which did not load; the state plays no clip.");
            }
            sj.Get("speed", state.speed);
            // Zero is allowed and holds the state at its current time. The exit-time test expects
            // time to move forward.
            if (state.speed < 0) sj.Field("speed").FailWith("a state's speed cannot be negative");
            sj.Get("loop", state.loop);
            layer.states.push_back(std::move(state));
        }
        // Each element added exactly one state above, so index s means the same state in both
        // lists.
        for (std::size_t s = 0; s < stateList.Size(); ++s)
            layer.states[s].transitions = ReadTransitions(stateList.Element(s), "transitions", *this, layer);
        layer.anyStateTransitions = ReadTransitions(lj, "anyStateTransitions", *this, layer);
        // The first state is the default unless the file names another, so the lookup can fail
        // only on a name the file gave.
        std::string defaultState = layer.states[0].name;
        lj.Get("defaultState", defaultState);
        layer.defaultState = layer.FindState(AnimatorStringToHash(defaultState));
        if (layer.defaultState < 0) lj.Field("defaultState").FailWith("no state named \"" + defaultState + "\"");
        layers.push_back(std::move(layer));
    }
}

}  // namespace Engine
