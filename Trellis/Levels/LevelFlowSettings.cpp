/*
 * Fills the level flow settings from JSON, with one key for each public field, spelled exactly as
 * the field it fills.
 */
#include "Trellis/Levels/LevelFlowSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Levels {

void LevelFlowSettings::Read(const Engine::JsonReader& json) {
    json.Get("levelSeries", levelSeries);
    json.Get("useScenes", useScenes);
    json.Get("useLevelRewards", useLevelRewards);
    json.Get("useSpecialLevels", useSpecialLevels);
    json.Get("useDesigns", useDesigns);
    json.Get("sendAnalyticsEvents", sendAnalyticsEvents);
}

}  // namespace Marlow::Trellis::Levels
