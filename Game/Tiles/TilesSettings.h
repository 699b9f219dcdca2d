#pragma once
// TilesSettings: the board's and the tray's tuning, loaded from Resources/TilesSettings.json:
//   {"type": "TilesSettings",
//    "tileTemplates": {"Wax": "Tiles/Wax", ...},            // TileType -> template of a GameTile
//    "tileSprites": {"Wax": "art/tiles/Wax.svg", ...},      // TileType -> picture of the tile and its hint
//    "tileScale": [1, 1, 1], "distanceBetweenColumns": 1.1, "distanceBetweenTiles": 1.0,
//    "selectAnimationDuration": 0.35, "returrnAnimationDuration": 0.4, "poofAnimationDuration": 0.25,
//    "selectJumpHeight": 1.5, "returnJumpHeight": 1.0, "returnAnimationDelay": 0.08,
//    "selectAnimationEase": "OutQuad", "returnAnimationEase": "OutQuad", "poofAnimationEase": "InBack",
//    "hintFadeInAlpha": 0.5, "hintFadeInDuration": 0.4}
// ("returrnAnimationDuration" keeps the doubled r of the designers' files; the property is spelled right.)
// Template paths resolve when the asset loads, so the tile templates are registered before it is first
// used (RegisterTileTemplates). No value is checked: a zero or negative spacing or duration is used as is.
#include <map>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "Game/Tiles/TileType.h"
#include "Plinth/SettingsAsset.h"

class TilesSettings : public Marlow::Plinth::SettingsAsset<TilesSettings> {
public:
    // The template spawned for the type, and the picture shown on its tile and hint. Throw
    // Engine::MissingReferenceError naming the type when the asset holds none (or it did not load).
    Engine::Ref<Engine::Template> GetTileTemplate(TileType type) const;
    Engine::Ref<Engine::Sprite> GetTileSprite(TileType type) const;
    // The same without the error: null when there is none.
    Engine::Ref<Engine::Template> FindTileTemplate(TileType type) const;
    Engine::Ref<Engine::Sprite> FindTileSprite(TileType type) const;

    glm::vec3 TileScale() const { return tileScale; }
    float DistanceBetweenColumns() const { return distanceBetweenColumns; }
    float DistanceBetweenTiles() const { return distanceBetweenTiles; }
    float SelectAnimationDuration() const { return selectAnimationDuration; }
    float ReturnAnimationDuration() const { return returrnAnimationDuration; }
    float PoofAnimationDuration() const { return poofAnimationDuration; }
    float SelectJumpHeight() const { return selectJumpHeight; }
    float ReturnJumpHeight() const { return returnJumpHeight; }
    float ReturnAnimationDelay() const { return returnAnimationDelay; }
    Engine::Ease SelectAnimationEase() const { return selectAnimationEase; }
    Engine::Ease ReturnAnimationEase() const { return returnAnimationEase; }
    Engine::Ease PoofAnimationEase() const { return poofAnimationEase; }
    float HintFadeInAlpha() const { return hintFadeInAlpha; }
    float HintFadeInDuration() const { return hintFadeInDuration; }

    void Read(const Engine::JsonReader& json) override;

private:
    std::map<TileType, Engine::Ref<Engine::Template>> tileTemplates;
    std::map<TileType, Engine::Ref<Engine::Sprite>> tileSprites;
    glm::vec3 tileScale{1.0f};
    float distanceBetweenColumns = 1.1f;
    float distanceBetweenTiles = 1.0f;
    float selectAnimationDuration = 0.35f;
    float returrnAnimationDuration = 0.4f;
    float poofAnimationDuration = 0.25f;
    float selectJumpHeight = 1.5f;
    float returnJumpHeight = 1.0f;
    float returnAnimationDelay = 0.08f;
    Engine::Ease selectAnimationEase = Engine::Ease::OutQuad;
    Engine::Ease returnAnimationEase = Engine::Ease::OutQuad;
    Engine::Ease poofAnimationEase = Engine::Ease::InBack;
    float hintFadeInAlpha = 0.5f;
    float hintFadeInDuration = 0.4f;
};
