#pragma once
// Animator: plays an AnimatorController on its entity's tree.
//
//   auto* animator = girl->AddComponent<Engine::Animator>();
//   animator->SetRuntimeAnimatorController(Engine::Resources::Load<Engine::AnimatorController>("animation/Girl.controller"));
//   animator->SetTrigger("Lipstick");
//   static const int WinPose = Engine::Animator::StringToHash("WinPose");
//   animator->SetInteger(WinPose, 1);
//   float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
//
// Frame order: the animator advances in its own Update (the frame's Update stage, among the other
// components in creation order), before routines run. So a routine that reads the state in frame N sees
// what that frame's update made of it; a parameter set by a routine, or by a component whose Update comes
// later, is seen at the next frame's update. Each update, per layer (0 first, later layers override the
// properties they share): time moves on by deltaTime × speed × the state's speed; the events passed are
// collected; the first transition that holds (any-state transitions first, then the state's own, in file
// order) switches state at once (the transition duration is not blended: transitions cut), consuming the
// triggers of its conditions; then the pose of the current state is written. Events go out last, to the
// AnimationEventReceiver components of this entity, in time order; each fires once per pass of its clip,
// also when a long frame jumps past several (up to MaxPassesPerUpdate passes).
//
// Parameters are set by name or by StringToHash(name); a name the controller lacks has no effect. Setting a
// parameter of another type logs a warning. A trigger stays set until a transition consumes it or
// ResetTrigger. Disabling the animator (or its entity) resets parameters and states unless
// keepAnimatorStateOnDisable is set. Tracks are bound to the entity tree at the first update (Rebind()
// binds again after the tree changed); a path or component that is missing is reported once then.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace Engine {

class Animator : public Component {
public:
    static constexpr int MaxPassesPerUpdate = 64;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    float speed = 1;
    bool keepAnimatorStateOnDisable = false;
    bool useUnscaledTime = false;  // advance by unscaled time (UI that plays while the game is paused)

    const Ref<AnimatorController>& runtimeAnimatorController() const { return controller; }
    // Starts the controller over: default states, default parameter values.
    void SetRuntimeAnimatorController(const Ref<AnimatorController>& value);
    bool isInitialized() const { return initialized; }
    // Resets states and parameters and binds the tracks to the entity tree again.
    void Rebind();

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int nameHash);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int nameHash);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int nameHash, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int nameHash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int nameHash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int nameHash) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int nameHash, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int nameHash) const;
    // Whether a trigger is set (waiting for a transition).
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(int nameHash) const;

    // Jumps to a state at a normalised time; layer -1 means the first layer that has it. An unknown state
    // logs a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0) {
        Play(StringToHash(stateName), layer, normalizedTime);
    }
    void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);

    // Default (all zero) for a layer that does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const { return false; }  // transitions cut
    int layerCount() const;

    // One update by this many seconds (before speed); the component's Update calls it with the frame time.
    void Evaluate(float deltaTime);

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerRuntime {
        int state = 0;
        double time = 0;  // seconds in the state, not wrapped
    };
    struct BoundTrack {
        const AnimationTrack* track = nullptr;
        Ref<Transform> transform;
        Ref<Entity> entity;
        Ref<SpriteRenderer> spriteRenderer;
        Ref<UI::Graphic> graphic;
        Ref<UI::Image> image;
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::vector<BoundTrack> tracks;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        const AnimationClip* clip;
    };

    void ResetState();
    void Bind();
    BoundTrack BindTrack(const AnimationClip& clip, const AnimationTrack& track);
    int ParameterIndex(int nameHash, AnimatorControllerParameterType type, const char* typeName) const;
    bool ConditionHolds(const AnimatorCondition& condition) const;
    bool TransitionHolds(const AnimatorStateTransition& t, const AnimatorState& state, double prev, double now) const;
    void StepLayer(int layer, float deltaTime);
    void CollectEvents(const AnimatorState& state, double prev, double now);
    void ApplyPose(int layer);
    void Apply(const BoundTrack& bound, float time);
    void DispatchEvents();

    Ref<AnimatorController> controller;
    std::vector<ParameterValue> values;
    std::vector<LayerRuntime> layers;
    std::vector<ClipBinding> bindings;
    std::vector<std::vector<int>> stateBindings;  // [layer][state] -> index in bindings, -1 without a clip
    std::vector<PendingEvent> pending;
    bool initialized = false;
    bool bound = false;
};

}  // namespace Engine
