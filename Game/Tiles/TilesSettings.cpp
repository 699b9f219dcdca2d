/*
 * Looks up tile templates and sprites by type and loads the tuning values. Both lookups go through
 * one helper that yields a null reference for an absent type. The Find methods pass that null on,
 * while the Get methods turn it into an error that names the type and the JSON key to extend.
 */
#include "Game/Tiles/TilesSettings.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Errors.h"
#include "engine/tween/EaseNames.h"

namespace {

template <typename T>
Engine::Ref<T> Find(const std::map<TileType, Engine::Ref<T>>& entries, TileType type) {
    // Uses find because operator[] would insert a missing entry and cannot be called on a const
    // map.
    const auto it = entries.find(type);
    return it == entries.end() ? Engine::Ref<T>() : it->second;
}

}  // namespace

Engine::Ref<Engine::Template> TilesSettings::FindTileTemplate(TileType type) const { return Find(tileTemplates, type); }

Engine::Ref<Engine::Sprite> TilesSettings::FindTileSprite(TileType type) const { return Find(tileSprites, type); }

Engine::Ref<Engine::Template> TilesSettings::GetTileTemplate(TileType type) const {
    Engine::Ref<Engine::Template> found = FindTileTemplate(type);
    // The test is on the reference, not on the map entry, so a type that is listed with a null
    // reference fails here as well.
    if (!found)
        throw Engine::MissingReferenceError("TilesSettings has no tile template for " + TileTypeName(type) +
                                            ": add it to \"tileTemplates\".");
    return found;
}

Engine::Ref<Engine::Sprite> TilesSettings::GetTileSprite(TileType type) const {
    Engine::Ref<Engine::Sprite> found = FindTileSprite(type);
    if (!found)
        throw Engine::MissingReferenceError("TilesSettings has no tile sprite for " + TileTypeName(type) +
                                            ": add it to \"tileSprites\".");
    return found;
}

void TilesSettings::Read(const Engine::JsonReader& json) {
    // The results of Get are ignored, so an absent key is no error here, and a type missing from
    // either map shows up only when it is looked up.
    json.Get("tileTemplates", tileTemplates);
    json.Get("tileSprites", tileSprites);
    json.Get("tileScale", tileScale);
    json.Get("distanceBetweenColumns", distanceBetweenColumns);
    json.Get("distanceBetweenTiles", distanceBetweenTiles);
    json.Get("selectAnimationDuration", selectAnimationDuration);
    json.Get("returrnAnimationDuration", returrnAnimationDuration);
    json.Get("poofAnimationDuration", poofAnimationDuration);
    json.Get("selectJumpHeight", selectJumpHeight);
    json.Get("returnJumpHeight", returnJumpHeight);
    json.Get("returnAnimationDelay", returnAnimationDelay);
    json.Get("selectAnimationEase", selectAnimationEase);
    json.Get("returnAnimationEase", returnAnimationEase);
    json.Get("poofAnimationEase", poofAnimationEase);
    json.Get("hintFadeInAlpha", hintFadeInAlpha);
    json.Get("hintFadeInDuration", hintFadeInDuration);
}
