/*
 * Loads the hint delay and fade from JSON and rejects values that cannot be durations.
 */
#include "Trellis/UI/Tutorial/TutorialSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::UI {

void TutorialSettings::Read(const Engine::JsonReader& json) {
    json.Get("tutorialDelay", tutorialDelay);
    json.Get("tutorialFadeTime", tutorialFadeTime);
    // Written as !(x >= 0) instead of x < 0 so that NaN fails too.
    if (!(tutorialDelay >= 0.0f)) json.Field("tutorialDelay").FailWith("the delay must be 0 or more seconds");
    if (!(tutorialFadeTime >= 0.0f)) json.Field("tutorialFadeTime").FailWith("the fade must be 0 or more seconds");
}

}  // namespace Marlow::Trellis::UI
