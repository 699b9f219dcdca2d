/*
 * Loads the bar's fill time, easing and optional haptic, and refuses a negative or non-finite
 * time.
 */
#include "Trellis/UI/Progress/ProgressBarSettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"
#include "engine/tween/EaseNames.h"

namespace Marlow::Trellis::UI {

void ProgressBarSettings::Read(const Engine::JsonReader& json) {
    json.Get("animatedFillDuration", animatedFillDuration);
    json.Get("ease", ease);
    // Only a present key fills the optional; AnimateFillRoutine skips the haptic while it is
    // empty.
    if (json.Has("animationHaptic")) {
        Plinth::Haptics::Haptic haptic;
        json.Get("animationHaptic", haptic);
        animationHaptic = haptic;
    }
    // Written as a negation so that NaN fails too.
    if (!(animatedFillDuration >= 0.0f) || !std::isfinite(animatedFillDuration))
        json.Field("animatedFillDuration").FailWith("must be 0 or more seconds");
}

}  // namespace Marlow::Trellis::UI
