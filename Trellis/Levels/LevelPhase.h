#pragma once
// LevelPhase: a phase entered and exited through routines. It stays current until something completes
// it (or at once after its entry, when IsAutoCompletePhase). When it is entered the controller plays
// EnterSfx and runs TransitionDriver; phase components registered for its type follow it
// (PhaseComponent.h), and the phase progress strip shows it when ShowIndicator is set.
//
// Hooks, in the order the controller drives them for one phase:
//   level set-up:  ResetPhase (OnPhaseReset, OnLevelReset), Disable (OnDisablePhase)
//   reached:       Enable (OnEnablePhase), transition, Enter (OnEnter)
//   completed:     Exit (OnExit, OnPhaseReset), then Disable after the next phase's transition
// The phase's entity is active only while it is current (and during the change to the next phase).
#include <vector>

#include "Plinth/SFX/SFXPlay.h"
#include "Trellis/Levels/BasePhase.h"
#include "Trellis/Transitions/TransitionDriver.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

namespace Marlow::Trellis::Levels {

class PhaseComponent;

class LevelPhase : public BasePhase {
public:
    bool ShowIndicator = false;
    bool IsAutoCompletePhase = false;
    Plinth::SFX::SFXPlay EnterSfx;
    bool HasCustomIndicator = false;
    Engine::Ref<Engine::Template> CustomPhaseIndicatorTemplate;
    bool SendPhaseAnalyticsEvents = false;
    bool OverrideMultitouch = false;
    bool HasMultitouch = false;
    Transitions::TransitionDriver TransitionDriver;
    // Filled only through RegisterPhaseComponent; the phase flow uses the PhaseComponentRegistry.
    std::vector<Engine::Ref<PhaseComponent>> PhaseComponents;

    // True from the end of the entry routine until the start of the exit routine.
    bool HasEnteredPhase() const { return hasEnteredPhase; }

    // Nothing in the framework asks these two; a back-button handler may.
    virtual bool DoesAndroidBackQuitGame() { return false; }
    virtual bool ShouldHandleAndroidBackButton() { return true; }

    // HasEnteredPhase = false; InjectFromBB; OnPhaseReset; OnLevelReset.
    void ResetPhase();
    // InjectFromBB; activate the entity; OnEnablePhase.
    void Enable();
    // Deactivate the entity; OnDisablePhase.
    void Disable();
    // SetMultitouch; OnEnter to its end; HasEnteredPhase = true.
    Engine::Routine Enter();
    // HasEnteredPhase = false; OnExit to its end; OnPhaseReset.
    Engine::Routine Exit();
    // HasMultitouch when OverrideMultitouch, else the default of MultitouchSettings, to the
    // MultitouchManager. Both must exist (an error names the missing one).
    void SetMultitouch();
    // SendAnalyticsEvents of LevelFlowSettings (false when the settings are missing).
    bool IsAnalyticsEnabled() const;
    // Appends unless already present.
    void RegisterPhaseComponent(PhaseComponent* component);

protected:
    LevelPhase() = default;

    virtual void OnEnablePhase() {}
    virtual void OnDisablePhase() {}
    virtual void OnPhaseReset() {}
    virtual Engine::Routine OnEnter() = 0;
    virtual Engine::Routine OnExit();

private:
    bool hasEnteredPhase = false;
};

}  // namespace Marlow::Trellis::Levels
