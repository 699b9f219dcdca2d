/*
 * Loads the unlock animation's settings field by field and checks the numbers as they are read, so
 * the shop scene uses them without range checks of its own. The checks run on the member after
 * Get, whatever it then holds.
 */
#include "Trellis/Shop/ShopSceneControllerSettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Shop {

namespace {

// Durations are seconds of 0 or more; a longer one than a minute is a typo, not a shop animation.
void ReadSeconds(const Engine::JsonReader& json, const char* field, float& value) {
    json.Get(field, value);
    // The isfinite test is needed because NaN compares false with both bounds and would otherwise
    // pass.
    if (!std::isfinite(value) || value < 0.0f || value > 60.0f) json.Field(field).FailWith("must be 0 to 60 seconds");
}

}  // namespace

void ShopSceneControllerSettings::Read(const Engine::JsonReader& json) {
    ReadSeconds(json, "itemDisappearDuration", itemDisappearDuration);
    ReadSeconds(json, "itemAppearDuration", itemAppearDuration);
    ReadSeconds(json, "itemZoomDuration", itemZoomDuration);
    ReadSeconds(json, "itemZoomPauseDuration", itemZoomPauseDuration);
    ReadSeconds(json, "itemWobbleDuration", itemWobbleDuration);
    json.Get("itemWobbleStrength", itemWobbleStrength);
    if (!std::isfinite(itemWobbleStrength) || itemWobbleStrength < 0.0f || itemWobbleStrength > 10.0f)
        json.Field("itemWobbleStrength").FailWith("must be from 0 to 10");
    json.Get("itemWobbleVibrato", itemWobbleVibrato);
    // An integer cannot be NaN or infinite, so the two bounds are enough here.
    if (itemWobbleVibrato < 0 || itemWobbleVibrato > 100) json.Field("itemWobbleVibrato").FailWith("must be from 0 to 100");
    json.Get("itemWobbleRandomness", itemWobbleRandomness);
    if (!std::isfinite(itemWobbleRandomness) || itemWobbleRandomness < 0.0f || itemWobbleRandomness > 180.0f)
        json.Field("itemWobbleRandomness").FailWith("must be from 0 to 180 degrees");
    // The optional is filled only when the field is present; otherwise it keeps its empty state,
    // which means no haptic is played.
    if (json.Has("itemBoughtHaptics")) {
        Plinth::Haptics::Haptic haptic;
        json.Get("itemBoughtHaptics", haptic);
        itemBoughtHaptics = haptic;
    }
    json.Get("itemBoughtSFX", itemBoughtSFX);
}

}  // namespace Marlow::Trellis::Shop
