/*
 * Setup builds the markers and remembers each with its phase; the later calls look a marker up by
 * phase and pass the change on to it. Showing or hiding the strip is a side effect of SetCurrent
 * and SetCompleted, so the last of these calls decides whether it is visible.
 */
#include "Trellis/UI/PhaseProgress/LevelPhaseProgress.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace Marlow::Trellis::Levels {

void LevelPhaseProgress::Setup(const std::vector<LevelPhase*>& phases, bool isRestart) {
    // Has to come before any marker is made, since it destroys whatever is under the holder at
    // that moment.
    Clear();
    Engine::Entity& holder = RequireHolder();
    for (LevelPhase* phase : phases) {
        if (!phase || !phase->ShowIndicator) continue;
        // Injection goes before ShouldSkipPhase, so that the phase decides on fresh values.
        phase->InjectFromBB();
        if ((isRestart && phase->SkipWhenRestart) || phase->ShouldSkipPhase()) continue;
        const Engine::Ref<Engine::Template>& markerTemplate =
            phase->HasCustomIndicator && phase->CustomPhaseIndicatorTemplate ? phase->CustomPhaseIndicatorTemplate
                                                                              : LevelPhaseIndicatorTemplate;
        if (!markerTemplate)
            throw Engine::MissingReferenceError("The phase progress '" + GetName() +
                                                "' has no LevelPhaseIndicatorTemplate for the phase '" +
                                                phase->GetName() + "'.");
        LevelPhaseIndicator* marker =
            Engine::Instantiate<LevelPhaseIndicator>(markerTemplate, holder.GetTransform(), false);
        if (marker) indicators.emplace_back(phase, marker);
    }
    holder.SetActive(false);
}

void LevelPhaseProgress::Clear() {
    indicators.clear();
    // The children are gathered first, so that destroying them does not depend on walking the
    // holder's own list meanwhile.
    std::vector<Engine::Entity*> children;
    for (const auto& child : RequireHolder().Children()) children.push_back(child.get());
    for (Engine::Entity* child : children) Engine::Object::Destroy(child);
}

bool LevelPhaseProgress::ShowIndicators(const LevelPhase* phase) {
    const bool hasMarker = GetIndicator(phase) != nullptr;
    RequireHolder().SetActive(hasMarker);
    return hasMarker;
}

void LevelPhaseProgress::SetCurrent(const LevelPhase* phase) {
    // Call this after SetCompleted for the previous phase. If the new phase has no marker the
    // strip is then hidden; in the reverse order the completed phase's marker would show it again.
    if (ShowIndicators(phase)) GetIndicator(phase)->SetCurrent();
}

void LevelPhaseProgress::SetCompleted(const LevelPhase* phase) {
    if (ShowIndicators(phase)) GetIndicator(phase)->SetCompleted();
}

LevelPhaseIndicator* LevelPhaseProgress::GetIndicator(const LevelPhase* phase) const {
    if (!phase) return nullptr;
    // Phases are matched by identity, and the first matching pair wins.
    for (const auto& [held, marker] : indicators)
        if (held.Get() == phase) return marker.Get();
    return nullptr;
}

Engine::Entity& LevelPhaseProgress::RequireHolder() const {
    if (Engine::Entity* holder = IndicatorsHolder.Get()) return *holder;
    throw Engine::MissingReferenceError("The phase progress '" + GetName() + "' has no IndicatorsHolder.");
}

}  // namespace Marlow::Trellis::Levels
