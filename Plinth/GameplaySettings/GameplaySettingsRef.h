#pragma once
// GameplaySettingsRef: a reference to a switchable service that reads as null once the engine object
// implementing it is destroyed. Services that are not engine objects are kept alive by their owner.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "Plinth/GameplaySettings/IGameplaySettings.h"

namespace Marlow::Plinth::GameplaySettings {

class GameplaySettingsRef {
public:
    GameplaySettingsRef() = default;
    GameplaySettingsRef(IGameplaySettings* settings)
        : service(settings), owner(dynamic_cast<Engine::Object*>(settings)), tracked(owner.Get() != nullptr) {}

    IGameplaySettings* Get() const { return (tracked && owner == nullptr) ? nullptr : service; }
    IGameplaySettings* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    IGameplaySettings* service = nullptr;
    Engine::Ref<Engine::Object> owner;
    bool tracked = false;
};

}  // namespace Marlow::Plinth::GameplaySettings
