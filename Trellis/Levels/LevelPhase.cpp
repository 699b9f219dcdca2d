/*
 * Puts fixed steps around a phase's virtual hooks: blackboard injection, entity activation, the
 * multitouch choice and the hasEnteredPhase flag. ResetPhase and Enable inject before they call
 * their hooks. Enter and Exit are routines that wait for the hook's own routine before they go on.
 */
#include "Trellis/Levels/LevelPhase.h"

#include <algorithm>

#include "Plinth/Multitouch/MultitouchManager.h"
#include "Plinth/Multitouch/MultitouchSettings.h"
#include "Trellis/Levels/LevelFlowSettings.h"
#include "Trellis/Levels/PhaseComponent.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Trellis::Levels {

void LevelPhase::ResetPhase() {
    hasEnteredPhase = false;
    InjectFromBB();
    OnPhaseReset();
    OnLevelReset();
}

void LevelPhase::Enable() {
    InjectFromBB();
    GetEntity()->SetActive(true);
    OnEnablePhase();
}

void LevelPhase::Disable() {
    // The entity is already inactive when OnDisablePhase runs, whereas OnEnablePhase finds it
    // active.
    GetEntity()->SetActive(false);
    OnDisablePhase();
}

Engine::Routine LevelPhase::Enter() {
    SetMultitouch();
    co_await OnEnter();
    // Set only after OnEnter has run to its end, so a routine waiting on HasEnteredPhase cannot go
    // on in the middle of the entry.
    hasEnteredPhase = true;
}

Engine::Routine LevelPhase::Exit() {
    hasEnteredPhase = false;
    co_await OnExit();
    OnPhaseReset();
}

Engine::Routine LevelPhase::OnExit() { co_return; }

void LevelPhase::SetMultitouch() {
    auto* manager = Plinth::Multitouch::MultitouchManager::Instance();
    if (!manager)
        throw Engine::MissingReferenceError("The phase '" + GetName() +
                                            "' cannot set multitouch: there is no MultitouchManager.");
    // The settings are asked for only when the phase does not override, so an overriding phase
    // does not need them.
    const bool enabled =
        OverrideMultitouch ? HasMultitouch
                           : Plinth::Multitouch::MultitouchSettings::RequireGlobalInstance().IsDefaultMultitouchEnabled();
    manager->SetMultitouch(enabled);
}

bool LevelPhase::IsAnalyticsEnabled() const {
    const LevelFlowSettings* settings = LevelFlowSettings::GlobalInstance();
    return settings && settings->SendAnalyticsEvents();
}

void LevelPhase::RegisterPhaseComponent(PhaseComponent* component) {
    if (!component) return;
    const bool present = std::any_of(PhaseComponents.begin(), PhaseComponents.end(),
                                     [&](const Engine::Ref<PhaseComponent>& held) { return held.Get() == component; });
    if (!present) PhaseComponents.emplace_back(component);
}

}  // namespace Marlow::Trellis::Levels
