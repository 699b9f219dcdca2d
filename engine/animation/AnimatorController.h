#pragma once
// AnimatorController: parameters, layers, states and transitions; a JSON file with the ".controller"
// extension under content/animation, loaded with Resources::Load<AnimatorController>("animation/Girl.controller").
//
//   {
//     "parameters": [{"name": "Wax", "type": "Trigger"}, {"name": "WinPose", "type": "Int", "default": -1}],
//     "layers": [{
//       "name": "Base Layer", "defaultState": "Idle",
//       "states": [
//         {"name": "Idle", "clip": "animation/Girl/Idle.anim", "loop": true},
//         {"name": "Wax", "clip": "animation/Girl/Wax.anim", "speed": 1.0,
//          "transitions": [{"to": "Idle", "exitTime": 1.0}]},
//         {"name": "Pose0", "clip": "animation/Girl/Pose0.anim",
//          "transitions": [{"to": "Idle", "conditions": [{"parameter": "WinPose", "mode": "Equals", "threshold": -1}]}]}
//       ],
//       "anyStateTransitions": [
//         {"to": "Wax", "conditions": [{"parameter": "Wax"}]},
//         {"to": "Pose0", "conditions": [{"parameter": "WinPose", "mode": "Equals", "threshold": 0}],
//          "canTransitionToSelf": false}
//       ]
//     }]
//   }
//
// Parameter types: Float, Int, Bool, Trigger ("default" gives the start value). Condition modes: If and
// IfNot (bools; If for triggers, the default mode), Greater and Less (ints and floats), Equals and NotEqual
// (ints). A transition fires when all its conditions hold and, with an "exitTime" (normalised), once the
// state has reached it; one with neither is ignored. "duration" (seconds) is kept but transitions cut: the
// destination starts at once, at "offset" (normalised). A state's "speed" multiplies time; "loop" repeats
// its clip. A state without a clip lasts 1 s. Unknown states, parameters or modes are AssetFormatErrors
// naming the file and the field.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Ref.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorControllerParameterType> {
    static constexpr std::string_view names[] = {"Float", "Int", "Bool", "Trigger"};
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::string_view names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = -1;  // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;    // normalised
    float duration = 0;    // seconds; cut, see above
    float offset = 0;      // normalised start time in the destination
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;      // of the name
    int fullPathHash = 0;  // of "Layer.State"
    Ref<AnimationClip> clip;
    float speed = 1;
    bool loop = false;
    std::vector<AnimatorStateTransition> transitions;

    // The clip's length, or 1 s without a clip (or for a clip of no length).
    float Length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;

    int FindState(int nameHash) const;
};

class AnimatorController : public DataAsset {
public:
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    int FindParameter(int nameHash) const;
    void Read(const JsonReader& json) override;
};

}  // namespace Engine
