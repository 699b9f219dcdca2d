/*
 * Keeps the on/off state of the switchable services in step between the services, the stored
 * preferences and the buttons. Start has to run first: it finds the services through their
 * providers, applies the stored states and fills both caches. After that, changes pass through
 * SetSettings, which switches, saves, caches and optionally refreshes. The two caches share the
 * settings name as key, one giving the service and the other its last applied state.
 */
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"

#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/Find.h"
#include "engine/core/Guard.h"
#include "engine/core/TypeName.h"
#include "engine/prefs/DamagedPref.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredInt.h"
#include "Plinth/GameplaySettings/GameplaySettingsButton.h"
#include "Plinth/GameplaySettings/GameplaySettingsProvider.h"

namespace Marlow::Plinth::GameplaySettings {

void GameplaySettingsManager::Start() {
    for (GameplaySettingsProvider* provider : Engine::FindObjectsOfType<GameplaySettingsProvider>()) {
        IGameplaySettings* service = provider->GameplaySettings();
        if (!service) continue;  // a provider nobody registered with announces nothing
        const std::string name = GetSettingsName(service);
        const bool enabled = LoadSettings(name);
        // A service that fails to switch is logged; the others still get their stored state.
        Engine::Guarded(provider, [&] { service->SetEnabled(enabled); });
        // Both caches are filled even when the guarded call failed, so the service can still be
        // toggled by name later.
        settingsCache[name] = service;
        settingsEnabledCache[name] = enabled;
    }
    // The refresh comes last because the buttons read the cache that the loop has just filled.
    RefreshSettings();
}

bool GameplaySettingsManager::IsEnabled(const std::string& settingsName) const {
    auto it = settingsEnabledCache.find(settingsName);
    return it != settingsEnabledCache.end() && it->second;
}

bool GameplaySettingsManager::IsEnabled(IGameplaySettings* settings) const {
    // The null test comes first because GetSettingsName throws on null; a null service simply
    // reads as off.
    return settings && IsEnabled(GetSettingsName(settings));
}

bool GameplaySettingsManager::Toggle(const std::string& settingsName, bool refreshSettings) {
    auto it = settingsCache.find(settingsName);
    if (it == settingsCache.end())
        throw Engine::MissingReferenceError("No gameplay setting named '" + settingsName +
                                            "' is registered with GameplaySettingsManager.");
    IGameplaySettings* service = it->second.Get();
    // A destroyed service keeps its map entry, but its reference then reads as null, so being
    // found by name is not enough.
    if (!service)
        throw Engine::MissingReferenceError("The gameplay setting '" + settingsName + "' no longer exists.");
    // The new state is the opposite of the cached one; the service itself is not asked.
    const bool enabled = !IsEnabled(settingsName);
    SetSettings(service, enabled, refreshSettings);
    return enabled;
}

bool GameplaySettingsManager::Toggle(IGameplaySettings* gameplaySettings, bool refreshSettings) {
    if (!gameplaySettings) throw Engine::ArgumentError("gameplaySettings");
    return Toggle(GetSettingsName(gameplaySettings), refreshSettings);
}

void GameplaySettingsManager::TurnOn(IGameplaySettings* gameplaySettings, bool refreshSettings) {
    // A null service reads as off, so it reaches SetSettings and throws there, whereas TurnOff
    // with null does nothing.
    if (!IsEnabled(gameplaySettings)) SetSettings(gameplaySettings, true, refreshSettings);
}

void GameplaySettingsManager::TurnOff(IGameplaySettings* gameplaySettings, bool refreshSettings) {
    if (IsEnabled(gameplaySettings)) SetSettings(gameplaySettings, false, refreshSettings);
}

void GameplaySettingsManager::SetSettings(IGameplaySettings* gameplaySettings, bool enabled, bool refreshSettings) {
    if (!gameplaySettings) throw Engine::ArgumentError("gameplaySettings");
    const std::string name = GetSettingsName(gameplaySettings);
    // The service switches before anything is recorded: if it throws, the preference and the cache
    // keep their old state. The service cache is not touched here, so a service absent at Start
    // still cannot be toggled by name.
    gameplaySettings->SetEnabled(enabled);
    SaveSettings(name, enabled);
    settingsEnabledCache[name] = enabled;
    if (refreshSettings) RefreshSettings();
}

std::string GameplaySettingsManager::GetSettingsName(IGameplaySettings* settings) {
    if (!settings) throw Engine::ArgumentError("settings");
    // Dereferencing gives the concrete class rather than the interface. Renaming a service class
    // therefore changes its preference key and the name its buttons must use.
    return Engine::ShortTypeName(typeid(*settings));
}

void GameplaySettingsManager::SaveSettings(const std::string& settingsName, bool on) {
    Engine::Prefs::SetInt(settingsName, on ? 1 : 0);
}

bool GameplaySettingsManager::LoadSettings(const std::string& settingsName) {
    std::optional<Engine::PrefValue> stored = Engine::Prefs::Backend().Get(settingsName);
    if (!stored) return true;
    // A stored 1 loads as on and 0 as off. An int such as 7 gives no value and ends as off below.
    const Engine::StoredInt::Reading reading = Engine::StoredInt::Parse(*stored, 0, 1);
    if (reading.value) return *reading.value == 1;
    // Damaged: kept aside and logged, and read as the stored setting has always read: an int other than 1
    // is off; a value of another kind reads as missing, which is on.
    const bool on = !std::holds_alternative<int>(*stored);
    Engine::DamagedPref::Keep(settingsName, reading.problem, on ? "on" : "off", nullptr);
    return on;
}

void GameplaySettingsManager::RefreshSettings() {
    // One button that cannot show its state must not keep the others from showing theirs.
    for (GameplaySettingsButton* button : Engine::FindObjectsOfType<GameplaySettingsButton>())
        Engine::Guarded(button, [&] { button->Refresh(); });
}

}  // namespace Marlow::Plinth::GameplaySettings
