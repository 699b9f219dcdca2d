/*
 * Loads the selector's slide times and the easing of its rise; the slide away takes no easing from
 * here.
 */
#include "Trellis/UI/Selectors/SelectorSettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"
#include "engine/tween/EaseNames.h"

namespace Marlow::Trellis::UI {

void SelectorSettings::Read(const Engine::JsonReader& json) {
    json.Get("appearDuration", appearDuration);
    json.Get("disappearDuration", disappearDuration);
    json.Get("appearEase", appearEase);
    // Both times share one check, and the negated tests make NaN fail as well.
    if (!(appearDuration >= 0.0f) || !(disappearDuration >= 0.0f) || !std::isfinite(appearDuration) ||
        !std::isfinite(disappearDuration))
        json.FailWith("appearDuration and disappearDuration must be 0 or more seconds");
}

}  // namespace Marlow::Trellis::UI
