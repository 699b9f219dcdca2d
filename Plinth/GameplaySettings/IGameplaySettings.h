#pragma once
// IGameplaySettings: a service the player can switch on and off (sound effects, music, haptics).
//
// A service takes part by registering itself with a GameplaySettingsProvider on its entity
// (RegisterToSettingsProvider); GameplaySettingsManager then applies the stored state at its start and
// saves every change. The service's settings name, its key everywhere, is its concrete class's short name.
namespace Marlow::Plinth::GameplaySettings {

class IGameplaySettings {
public:
    virtual ~IGameplaySettings() = default;
    virtual void SetEnabled(bool enabled) = 0;
};

}  // namespace Marlow::Plinth::GameplaySettings
