/*
 * Loads the icon sprites, the pop animation's figures and the override list, then rejects figures
 * the animation cannot use. The order of iconOverrides matters, because the first one met wins.
 */
#include "Trellis/UI/DayProgress/DayProgressIconSettings.h"

#include <cmath>

namespace Marlow::Trellis::UI {

void DayProgressIconSettings::Read(const Engine::JsonReader& json) {
    json.Get("emptyLevelSprite", emptyLevelSprite);
    json.Get("completedLevelSprite", completedLevelSprite);
    json.Get("iconAnimationScale", iconAnimationScale);
    json.Get("iconAnimationDuration", iconAnimationDuration);
    json.Get("iconOverrides", iconOverrides);
    // NaN fails the comparison and is rejected with 0 and negatives; values below 1 are allowed.
    if (!(iconAnimationScale > 0.0f) || !std::isfinite(iconAnimationScale))
        json.Field("iconAnimationScale").FailWith("must be more than 0");
    if (!(iconAnimationDuration >= 0.0f) || !std::isfinite(iconAnimationDuration))
        json.Field("iconAnimationDuration").FailWith("must be 0 or more seconds");
}

}  // namespace Marlow::Trellis::UI
