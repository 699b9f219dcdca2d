/*
 * Reads the unlock display's wobble time, sounds and end haptic from JSON, then checks the time.
 */
#include "Trellis/UI/Progress/ItemUnlockProgressionUISettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::UI {

void ItemUnlockProgressionUISettings::Read(const Engine::JsonReader& json) {
    json.Get("itemUnlockedWobbleDuration", itemUnlockedWobbleDuration);
    // An absent key leaves the optional empty instead of holding a default haptic.
    if (json.Has("progressEndHaptic")) {
        Plinth::Haptics::Haptic haptic;
        json.Get("progressEndHaptic", haptic);
        progressEndHaptic = haptic;
    }
    json.Get("progressEndSound", progressEndSound);
    json.Get("progressFillSound", progressFillSound);
    // The negated test also refuses NaN, since NaN >= 0 is false; isfinite refuses infinity.
    if (!(itemUnlockedWobbleDuration >= 0.0f) || !std::isfinite(itemUnlockedWobbleDuration))
        json.Field("itemUnlockedWobbleDuration").FailWith("must be 0 or more seconds");
}

}  // namespace Marlow::Trellis::UI
