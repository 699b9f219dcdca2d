#pragma once
// LevelPhaseProgress: the strip of markers for the current level's phases, one LevelPhaseIndicator per
// shown phase, in phase order. The level controller rebuilds it at every level set-up (Setup) and, after
// each phase transition, marks the previous phase completed and the next one current; the strip
// (IndicatorsHolder) is visible exactly while the current phase has a marker.
#include <utility>
#include <vector>

#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/UI/PhaseProgress/LevelPhaseIndicator.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class LevelPhaseProgress : public Engine::Component {
public:
    // Parent of the markers; its active state shows or hides the whole strip.
    Engine::Ref<Engine::Entity> IndicatorsHolder;
    // The default marker.
    Engine::Ref<Engine::Template> LevelPhaseIndicatorTemplate;

    // Clear, then a marker for each phase with ShowIndicator that is not skipped (SkipWhenRestart on a
    // restart, or ShouldSkipPhase after re-injection); the phase's custom template when it has one.
    // Ends with the strip hidden.
    void Setup(const std::vector<LevelPhase*>& phases, bool isRestart);
    // Forgets the markers and destroys every child of IndicatorsHolder (at the end of the frame).
    void Clear();
    // Shows the strip when the phase has a marker, hides it otherwise; returns whether it has one.
    bool ShowIndicators(const LevelPhase* phase);
    void SetCurrent(const LevelPhase* phase);
    void SetCompleted(const LevelPhase* phase);

    // The phase's marker, or null.
    LevelPhaseIndicator* GetIndicator(const LevelPhase* phase) const;

private:
    Engine::Entity& RequireHolder() const;

    std::vector<std::pair<Engine::Ref<LevelPhase>, Engine::Ref<LevelPhaseIndicator>>> indicators;
};

}  // namespace Marlow::Trellis::Levels
