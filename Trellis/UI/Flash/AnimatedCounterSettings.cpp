/*
 * Fills the counter's pacing values from a JSON reader, matching each field by its key.
 */
#include "Trellis/UI/Flash/AnimatedCounterSettings.h"

#include "engine/assets/JsonReader.h"
#include "engine/tween/EaseNames.h"

namespace Marlow::Trellis::UI {

void AnimatedCounterSettings::Read(const Engine::JsonReader& json) {
    json.Get("duration", duration);
    json.Get("ease", ease);
}

}  // namespace Marlow::Trellis::UI
