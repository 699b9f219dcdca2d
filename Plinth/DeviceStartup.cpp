#include "Plinth/DeviceStartup.h"

#include "engine/audio/AudioAssetLoaders.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/GameplaySettings/GameplaySettingsProviderExtensions.h"
#include "Plinth/Haptics/HapticsManager.h"
#include "Plinth/Multitouch/MultitouchManager.h"
#include "Plinth/Music/MusicManager.h"
#include "Plinth/SFX/SFXManager.h"
#include "Plinth/SafeArea/SafeAreaInput.h"

namespace Marlow::Plinth {

namespace {

// A persistent singleton that is also a switchable service.
template <typename T>
void CreateGameplaySetting() {
    GameplaySettings::RegisterToSettingsProvider(T::CreateIfDoesntExist(true));
}

}  // namespace

void RegisterDeviceStartup(Engine::Application& app) {
    RegisterDeviceServicesStartup(app);
    RegisterSafeAreaStartup(app);
}

void RegisterDeviceServicesStartup(Engine::Application& app) {
    Engine::RegisterAudioAssetLoaders();
    // One action each, so a service that fails to set up does not keep the others from starting.
    app.AddStartupAction([] { GameplaySettings::GameplaySettingsManager::CreateIfDoesntExist(true); });
    app.AddStartupAction([] { CreateGameplaySetting<SFX::SFXManager>(); });
    app.AddStartupAction([] { CreateGameplaySetting<Music::MusicManager>(); });
    app.AddStartupAction([] { CreateGameplaySetting<Haptics::HapticsManager>(); });
    app.AddStartupAction([] { Multitouch::MultitouchManager::CreateIfDoesntExist(true); });
}

void RegisterSafeAreaStartup(Engine::Application& app) {
    app.AddStartupAction([] { SafeArea::SafeAreaInput::CreateAtStartup(); });
}

}  // namespace Marlow::Plinth
