#pragma once
// Level: one authored level. The game derives its own level class and registers it with
// Engine::TypeRegistry::Register<GameLevel, Level>("GameLevel"), so level files name it in "type".
#include <string>
#include <vector>

#include "Plinth/Scenes/SceneReference.h"
#include "Trellis/Inventory/IDisplayableInventoryItem.h"
#include "Trellis/Levels/Design.h"
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class Level : public Engine::DataAsset {
public:
    static constexpr const char* Location = "Data/Levels";
    static constexpr const char* BoxGroupSpecial = "Special";
    static constexpr const char* BoxGroupReward = "Reward";

    // The item this level unlocks; an item asset implementing IDisplayableInventoryItem, or none.
    Engine::Ref<Engine::DataAsset> LevelRewardAsset;
    bool HasRvReward = false;
    Plinth::Scenes::SceneReference LevelScene;
    bool SpecialAfterLevel = false;
    std::string SpecialType;
    std::vector<Engine::Ref<Design>> Designs;

    // The reward as an item, or null.
    Inventory::IDisplayableInventoryItem* LevelReward() const;

    // "Level_{index}" and, for the special variant, "_" + SpecialType.
    virtual std::string GetLevelId(int globalLevelIndex, bool isSpecial) const;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Levels
