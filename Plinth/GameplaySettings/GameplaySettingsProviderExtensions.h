#pragma once
// RegisterToSettingsProvider: a component that implements IGameplaySettings announces itself through the
// GameplaySettingsProvider of its own entity, which is added when there is none.
#include <type_traits>

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "Plinth/GameplaySettings/GameplaySettingsProvider.h"

namespace Marlow::Plinth::GameplaySettings {

template <typename T>
GameplaySettingsProvider* RegisterToSettingsProvider(T* settings) {
    static_assert(std::is_base_of_v<Engine::Component, T> && std::is_base_of_v<IGameplaySettings, T>,
                  "RegisterToSettingsProvider needs a component that implements IGameplaySettings");
    if (!settings || !settings->GetEntity())
        throw Engine::ArgumentError("settings", "RegisterToSettingsProvider needs a component on an entity.");
    Engine::Entity* entity = settings->GetEntity();
    auto* provider = entity->template GetComponent<GameplaySettingsProvider>();
    if (!provider) provider = entity->template AddComponent<GameplaySettingsProvider>();
    provider->Register(settings);
    return provider;
}

}  // namespace Marlow::Plinth::GameplaySettings
