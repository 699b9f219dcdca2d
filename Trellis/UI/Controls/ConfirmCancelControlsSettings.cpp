/*
 * Loads the hide distance and the two slide durations, then validates the resulting fields. The
 * checks run after the reads and cover the fields as they stand, including defaults that the JSON
 * did not replace.
 */
#include "Trellis/UI/Controls/ConfirmCancelControlsSettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::UI {

void ConfirmCancelControlsSettings::Read(const Engine::JsonReader& json) {
    json.Get("controlsHideDistance", controlsHideDistance);
    json.Get("controlsAppearDuration", controlsAppearDuration);
    json.Get("controlsDisappearDuration", controlsDisappearDuration);
    if (!std::isfinite(controlsHideDistance)) json.Field("controlsHideDistance").FailWith("must be a finite number");
    // The negated comparisons catch negative numbers and NaN, and isfinite catches infinity; 0 is
    // allowed.
    if (!(controlsAppearDuration >= 0.0f) || !(controlsDisappearDuration >= 0.0f) ||
        !std::isfinite(controlsAppearDuration) || !std::isfinite(controlsDisappearDuration))
        json.FailWith("controlsAppearDuration and controlsDisappearDuration must be 0 or more seconds");
}

}  // namespace Marlow::Trellis::UI
