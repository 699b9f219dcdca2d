#pragma once
// GameTile: one tile of the board. It knows its kind and where it belongs, and plays its own jump into
// the tray, jump back home and vanish, with their sounds and haptics (global TilesSettings,
// SoundsSettings and HapticSettings). Tiles come from the object pool and go back to it.
#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/pool/Poolable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "Game/Tiles/TileType.h"

class GameTile : public Engine::Component, public Engine::Poolable {
public:
    // The renderer that shows the tile's picture (set by the template).
    Engine::Ref<Engine::SpriteRenderer> SpriteRenderer;
    // The tile's kind; the template registered for a type carries that type here.
    TileType Type = TileType::Empty;
    // x: column number; y: place in the column's stack at set-up (0 = bottom).
    glm::ivec2 Index{0, 0};

    // Records the current local position as the place the tile returns to.
    void SetBaseLocalPosition();
    glm::vec3 LocalBasePosition() const { return localBasePos; }

    // The jump to the world position of a tray slot; the tray waits for the returned tween.
    Engine::Tween JumpToResults(glm::vec3 position);
    // Tells the player the tray refused this tile: the picture takes `tint` and the tile swings
    // `vibrato` times by up to `shake` for `duration` seconds, back where it was. JumpToBase brings the
    // picture's own colour back.
    void ShowRejected(Engine::Color tint, glm::vec3 shake, float duration, int vibrato);
    // The jump back to the base position, starting after `delay` seconds.
    void JumpToBase(float delay);
    // Shrinks to nothing, then goes back to the pool.
    void Poof();

    void OnSpawned() override;

protected:
    void Awake() override;

private:
    glm::vec3 localBasePos{0.0f};
    // The picture's colour as the template built it, the one a rejection's tint returns to.
    Engine::Color pictureColor{1, 1, 1, 1};
};
