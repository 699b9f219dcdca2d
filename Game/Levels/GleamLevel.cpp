/*
 * Fills a level from its JSON: the framework's fields first, then this game's four.
 */
#include "Game/Levels/GleamLevel.h"

#include "engine/assets/JsonReader.h"

void GleamLevel::Read(const Engine::JsonReader& json) {
    Level::Read(json);
    json.Get("GirlAsset", GirlAsset);
    json.Get("GirlTextures", GirlTextures);
    json.Get("TilesData", TilesData);
    json.Get("Hints", Hints);
}
