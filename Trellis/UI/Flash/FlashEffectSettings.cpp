/*
 * Fills the three flash durations and the colour from a JSON reader, matching each field by its
 * key.
 */
#include "Trellis/UI/Flash/FlashEffectSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::UI {

void FlashEffectSettings::Read(const Engine::JsonReader& json) {
    json.Get("inDuration", inDuration);
    json.Get("stayDuration", stayDuration);
    json.Get("outDuration", outDuration);
    json.Get("color", color);
}

}  // namespace Marlow::Trellis::UI
