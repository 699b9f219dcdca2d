#pragma once
// GameplaySettingsManager: remembers which switchable services (IGameplaySettings) the player turned on
// or off, applies the stored choices at its start, and saves every change at once.
//
// Stored preferences: one int per service under its settings name ("SFXManager", "MusicManager",
// "HapticsManager"); 1 is on, anything else off, a missing key on. The caches are filled at Start() from
// the GameplaySettingsProviders present then; a service registered later is not picked up.
#include <map>
#include <string>

#include "Plinth/GameplaySettings/GameplaySettingsRef.h"
#include "Plinth/GameplaySettings/IGameplaySettings.h"
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::GameplaySettings {

class GameplaySettingsManager : public SingletonBehaviour<GameplaySettingsManager> {
public:
    // The cached state; false for a name not in the cache (every name before Start).
    bool IsEnabled(const std::string& settingsName) const;
    bool IsEnabled(IGameplaySettings* settings) const;

    // Flips a registered service and returns its new state. An unknown name, or a service that no longer
    // exists, throws an error naming it.
    bool Toggle(const std::string& settingsName, bool refreshSettings = true);
    bool Toggle(IGameplaySettings* gameplaySettings, bool refreshSettings = true);

    // SetSettings only when the state changes.
    void TurnOn(IGameplaySettings* gameplaySettings, bool refreshSettings = true);
    void TurnOff(IGameplaySettings* gameplaySettings, bool refreshSettings = true);

    // Switches the service, stores 1 or 0 under its name, updates the cache, refreshes the buttons.
    void SetSettings(IGameplaySettings* gameplaySettings, bool enabled, bool refreshSettings = true);

    static std::string GetSettingsName(IGameplaySettings* settings);
    static void SaveSettings(const std::string& settingsName, bool on);
    static bool LoadSettings(const std::string& settingsName);

    // Makes every active GameplaySettingsButton show the current state.
    void RefreshSettings();

protected:
    void Start() override;

private:
    std::map<std::string, GameplaySettingsRef> settingsCache;
    std::map<std::string, bool> settingsEnabledCache;
};

}  // namespace Marlow::Plinth::GameplaySettings
