/*
 * Vibrates the device from Awake, so dummyBoolean must be set before then to have an effect.
 */
#include "Plinth/Haptics/VibratePermission.h"

#include "engine/core/Application.h"
#include "engine/device/Haptics.h"

namespace Marlow::Plinth::Haptics {

void VibratePermission::Awake() {
    if (dummyBoolean) Engine::Application::Current().GetService<Engine::Haptics>().Vibrate();
}

}  // namespace Marlow::Plinth::Haptics
