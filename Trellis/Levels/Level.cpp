/*
 * Loads levels, days and designs from JSON, and derives a level's reward and id from the loaded
 * fields.
 */
#include "Trellis/Levels/Level.h"
#include "Trellis/Levels/LevelDay.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Levels {

Inventory::IDisplayableInventoryItem* Level::LevelReward() const {
    return dynamic_cast<Inventory::IDisplayableInventoryItem*>(LevelRewardAsset.Get());
}

// Index 7 gives "Level_7", and with SpecialType "Bonus" a special level gives "Level_7_Bonus".
std::string Level::GetLevelId(int globalLevelIndex, bool isSpecial) const {
    return "Level_" + std::to_string(globalLevelIndex) + (isSpecial ? "_" + SpecialType : std::string());
}

void Level::Read(const Engine::JsonReader& json) {
    json.Get("LevelReward", LevelRewardAsset);
    // LevelReward() returns null both for no asset and for one of the wrong kind, so the asset is
    // tested first to refuse only the latter.
    if (LevelRewardAsset && !LevelReward())
        json.Field("LevelReward").FailWith("the level reward must be an inventory item with a picture");
    json.Get("HasRvReward", HasRvReward);
    json.Get("LevelScene", LevelScene);
    json.Get("SpecialAfterLevel", SpecialAfterLevel);
    json.Get("SpecialType", SpecialType);
    json.Get("Designs", Designs);
}

void Design::Read(const Engine::JsonReader& json) {
    json.Get("StartTexture", StartTexture);
    json.Get("Model", Model);
    json.Get("Paints", Paints);
}

void LevelDay::Read(const Engine::JsonReader& json) {
    json.Get("DontShowDayUI", DontShowDayUI);
    json.Get("Levels", Levels);
}

}  // namespace Marlow::Trellis::Levels
