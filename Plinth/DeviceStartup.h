#pragma once
// RegisterDeviceStartup: adds the start-up actions that create the device services before the first
// scene loads, in this order, each unless the first scene already holds one:
//   "[PersistentSingletons]": GameplaySettingsManager, SFXManager, MusicManager, HapticsManager
//     (the last three registered as gameplay settings on their own entities), MultitouchManager
//   "[Singletons]": SafeAreaInput
// It also registers the ".wav" asset loader the sound settings need. A game that makes start-up
// singletons of its own between the two groups registers them in two calls instead:
// RegisterDeviceServicesStartup (the persistent ones), then RegisterSafeAreaStartup.
#include "engine/core/Application.h"

namespace Marlow::Plinth {

void RegisterDeviceStartup(Engine::Application& app);
void RegisterDeviceServicesStartup(Engine::Application& app);
void RegisterSafeAreaStartup(Engine::Application& app);

}  // namespace Marlow::Plinth
