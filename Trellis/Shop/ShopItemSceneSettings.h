#pragma once
// ShopItemSceneSettings: the shop scene's setting of each shop item it shows, keyed by item, in the
// order they were added.
#include <utility>
#include <vector>

#include "Trellis/Shop/ShopItem.h"
#include "Trellis/Shop/ShopItemSceneSetting.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Shop {

class ShopItemSceneSettings : public Engine::Component {
public:
    // The items, in order; items whose asset is gone are left out.
    std::vector<ShopItem*> Keys() const {
        std::vector<ShopItem*> keys;
        for (const auto& [item, setting] : shopItemSettings)
            if (item) keys.push_back(item.Get());
        return keys;
    }
    // The item's setting; null when it has none.
    ShopItemSceneSetting* operator[](const ShopItem* item) {
        for (auto& [key, setting] : shopItemSettings)
            if (item && key.Get() == item) return &setting;
        return nullptr;
    }
    bool ContainsKey(const ShopItem* item) { return (*this)[item] != nullptr; }

    // Sets the item's setting (replacing one it had).
    void Set(ShopItem* item, ShopItemSceneSetting setting) {
        if (ShopItemSceneSetting* held = (*this)[item])
            *held = std::move(setting);
        else if (item)
            shopItemSettings.emplace_back(Engine::Ref<ShopItem>(item), std::move(setting));
    }

private:
    std::vector<std::pair<Engine::Ref<ShopItem>, ShopItemSceneSetting>> shopItemSettings;
};

}  // namespace Marlow::Trellis::Shop
