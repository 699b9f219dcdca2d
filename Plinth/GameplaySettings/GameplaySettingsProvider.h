#pragma once
// GameplaySettingsProvider: announces one switchable service to GameplaySettingsManager. One per entity;
// RegisterToSettingsProvider (GameplaySettingsProviderExtensions.h) finds or adds it.
#include "engine/core/Component.h"
#include "Plinth/GameplaySettings/GameplaySettingsRef.h"
#include "Plinth/GameplaySettings/IGameplaySettings.h"

namespace Marlow::Plinth::GameplaySettings {

class GameplaySettingsProvider : public Engine::Component {
public:
    // The service it announces; null when none was registered or the service is gone.
    IGameplaySettings* GameplaySettings() const { return gameplaySettings.Get(); }
    void SetGameplaySettings(IGameplaySettings* settings) { gameplaySettings = settings; }

    void Register(IGameplaySettings* settings) { SetGameplaySettings(settings); }

private:
    GameplaySettingsRef gameplaySettings;
};

}  // namespace Marlow::Plinth::GameplaySettings
