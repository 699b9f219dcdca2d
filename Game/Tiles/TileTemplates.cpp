/*
 * Supplies the builders from which the pool makes tiles and column tap areas. Registration stores
 * one builder per path and builds nothing itself; an entity is made when its template is
 * instantiated under a given parent. The tile kind's name gives both the template path and the
 * picture path.
 */
#include "Game/Tiles/TileTemplates.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "Game/Tiles/ColumnCollider.h"
#include "Game/Tiles/GameTile.h"

namespace {

// The tile pictures are 256 px across at 100 px a unit; a tile is 0.96 units across, leaving a small gap
// between neighbours one unit apart.
constexpr float PictureScale = 0.96f / 2.56f;

Engine::Entity* BuildTile(TileType type, Engine::Transform* parent) {
    const std::string name = TileTypeName(type);
    Engine::Entity* root = Engine::Entity::Create("Tile " + name, parent);
    auto* tile = root->AddComponent<GameTile>();
    // The board does not set Type on the tiles it spawns, so the template has to.
    tile->Type = type;

    Engine::Entity* picture = Engine::Entity::Create("Picture", root->GetTransform());
    // Scaled on the child, 2.56 * 0.375 = 0.96 units, because the board sets the root's own scale
    // to TileScale.
    picture->GetTransform()->localScale = glm::vec3(PictureScale);
    auto* renderer = picture->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::Resources::Load<Engine::Sprite>("art/tiles/" + name + ".svg");
    renderer->sortingOrder = TileSortingOrder;
    tile->SpriteRenderer.Reset(renderer);
    return root;
}

Engine::Entity* BuildColumnCollider(Engine::Transform* parent) {
    Engine::Entity* root = Engine::Entity::Create("Column", parent);
    auto* box = root->AddComponent<Engine::BoxCollider>();
    // With its lower face at local y 0, the box grows only upward when the board raises the y
    // scale.
    box->center = {0.0f, 0.5f, 0.0f};
    box->size = {1.0f, 1.0f, 1.0f};
    root->AddComponent<ColumnCollider>();
    return root;
}

}  // namespace

std::string TileTemplatePath(TileType type) { return "Tiles/" + TileTypeName(type); }

void RegisterTileTemplates() {
    for (TileType type : AllTileKinds) {
        const std::string path = TileTemplatePath(type);
        // Tested for each kind, so one already registered keeps its builder while the others are
        // still added.
        if (Engine::Templates::IsRegistered(path)) continue;
        // The kind is captured by value because the builder runs after this loop has ended.
        Engine::Templates::Register(path, [type](Engine::Transform* parent) { return BuildTile(type, parent); });
    }
    if (!Engine::Templates::IsRegistered(ColumnColliderTemplatePath))
        Engine::Templates::Register(ColumnColliderTemplatePath, BuildColumnCollider);
}
