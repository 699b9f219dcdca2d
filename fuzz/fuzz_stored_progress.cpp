// The stored preferences the game reads at start-up: the level index and shown level number, the series
// the index counts in (progress of another series is carried over), money, the paid rewards count and
// the item lists, each of any kind (int, float, text) and value. The inventory
// starts over them as the game's start-up makes it, then the progress is read as the level flow reads it.
//
// Input: records of [key][kind][length][bytes...]; the key picks one of the stored keys, the kind an int
// (the first four bytes), a float (likewise) or a string (the bytes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "Game/GleamGame.h"
#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Inventory/InventorySettings.h"
#include "engine/core/Entity.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"

namespace {

using Settings = Marlow::Trellis::Inventory::InventorySettings;
const char* const Keys[] = {Settings::KeyLastCompletedLevelIndex, Settings::KeyLastCompletedUserViewableLevelNumber,
                            Settings::KeyMoney,          Settings::KeyPaidMoneyRewards,
                            Settings::KeyInventory,      Settings::KeyViewedInventory,
                            Settings::KeyLevelSeriesId};

Engine::PrefValue ValueOf(std::uint8_t kind, const std::uint8_t* bytes, std::size_t length) {
    std::uint8_t four[4] = {0, 0, 0, 0};
    std::memcpy(four, bytes, length < 4 ? length : 4);
    switch (kind % 3) {
        case 0: {
            std::int32_t value;
            std::memcpy(&value, four, 4);
            return static_cast<int>(value);
        }
        case 1: {
            float value;
            std::memcpy(&value, four, 4);
            return value;
        }
        default: return std::string(reinterpret_cast<const char*>(bytes), length);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        RegisterGleam(Fuzz::App());
        return true;
    }();
    (void)ready;
    auto store = std::make_unique<Engine::MemoryPrefsBackend>();
    for (std::size_t at = 0; at + 3 <= size;) {
        const char* key = Keys[data[at] % std::size(Keys)];
        const std::uint8_t kind = data[at + 1];
        const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
        store->Set(key, ValueOf(kind, data + at + 3, length));
        at += 3 + length;
    }
    std::unique_ptr<Engine::PrefsBackend> previous = Engine::Prefs::Use(std::move(store));

    Engine::Application& app = Fuzz::App();
    Engine::Entity* holder = Engine::Entity::Create("Inventory");
    if (auto* inventory = holder->AddComponent<GleamInventory>()) {
        app.Step();  // Start: the rewards earned so far are unlocked
        inventory->ReadLastCompletedLevelLevelIndex();
        inventory->ReadLastCompletedUserViewableLevelNumber();
    }
    Engine::Object::Destroy(holder);
    app.Step();
    Engine::Prefs::Use(std::move(previous));
    return 0;
}
