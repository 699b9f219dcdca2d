/*
 * Switches a marker's look by toggling the highlight's entity and swapping the background sprite.
 * Image access goes through Require, so an unset image ends in an error naming the marker and the
 * field.
 */
#include "Trellis/UI/PhaseProgress/LevelPhaseIndicator.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Trellis::Levels {

void LevelPhaseIndicator::SetCurrent() { Require(CurrentPhaseIndicatorImage, "CurrentPhaseIndicatorImage").GetEntity()->SetActive(true); }

void LevelPhaseIndicator::SetCompleted() {
    // The background is checked first: if it is missing, the throw leaves the highlight as it was.
    Require(IndicatorBackgroundImage, "IndicatorBackgroundImage").sprite = CompletedPhaseSprite;
    HideCurrentPhaseIndicator();
}

void LevelPhaseIndicator::HideCurrentPhaseIndicator() {
    Require(CurrentPhaseIndicatorImage, "CurrentPhaseIndicatorImage").GetEntity()->SetActive(false);
}

Engine::UI::Image& LevelPhaseIndicator::Require(const Engine::Ref<Engine::UI::Image>& image, const char* field) const {
    if (Engine::UI::Image* found = image.Get()) return *found;
    throw Engine::MissingReferenceError("The phase indicator '" + GetName() + "' has no " + std::string(field) + ".");
}

}  // namespace Marlow::Trellis::Levels
