#pragma once
// ShopCategory: a ladder of shop items bought strictly one after another, first rung first.
//
//   {"type": "ShopCategory", "AnalyticsCategory": "vanity",
//    "Levels": ["Data/Shop/Vanity/Mirror", "Data/Shop/Vanity/LitMirror"]}
//
// The asset's name (its file name) is the category's key in the stored RV table.
#include <string>
#include <vector>

#include "Trellis/Shop/ShopItem.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Shop {

class ShopCategory : public Engine::DataAsset {
public:
    std::string AnalyticsCategory;
    std::vector<Engine::Ref<ShopItem>> Levels;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Shop
