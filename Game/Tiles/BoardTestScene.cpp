/*
 * Builds a playable test board from code: camera, mat, column plates, tray and driver. The
 * templates are registered first, then the board is made and given its settings, the plates are
 * placed by the board's own column formula, and the tray gets three slots. The driver receives
 * references to board and tray with the layout and hints; no tile is spawned here, since the
 * driver lays the board out in its Start.
 */
#include "Game/Tiles/BoardTestScene.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "Game/Result/MatchParticles.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/BoardTestDriver.h"
#include "Game/Tiles/TileTemplates.h"
#include "Game/Tiles/TilesController.h"
#include "Game/Tiles/TilesSettings.h"

namespace {

using T = TileType;

// Five columns of up to four tiles, each kind a multiple of three, with a hole to close up.
TilesData SmallLayout() {
    // Six kinds with three tiles each make 18 tiles, which is the 20 cells less the two empty
    // ones. Both empty cells are in the middle column, so its Blush and Tiara close up into places
    // 0 and 1.
    TilesData data = TilesData::FromRows({
        {T::Lipstick, T::Blush, T::Empty, T::Necklace, T::Wax},
        {T::Wax, T::Necklace, T::Tiara, T::Blush, T::Cotton},
        {T::Tiara, T::Cotton, T::Empty, T::Lipstick, T::Necklace},
        {T::Cotton, T::Lipstick, T::Blush, T::Tiara, T::Wax},
    });
    // The board quotes this name in its set-up errors; without it they would say "(unnamed
    // layout)".
    data.SetSource("BoardTest");
    return data;
}

// Pictures are 100 px a world unit; the tray's art is drawn at this scale.
constexpr float TrayArtScale = 0.72f;
// Slot centres of the tray art (540 x 200, x 110, 270, 430 at y 96), in world units from its centre.
constexpr float SlotSpacing = 1.6f * TrayArtScale;
// The art's centre is at y 100, so y 96 lies 4 px, or 0.04 units, above it: about 0.029 after
// scaling.
constexpr float SlotY = 0.04f * TrayArtScale;
// The scaled panel is 2.0 * 0.72 = 1.44 units high, so around this centre it covers y -2.67 to
// -1.23.
constexpr glm::vec3 TrayPosition{0.0f, -1.95f, 0.0f};

Engine::SpriteRenderer* AddPicture(Engine::Entity* entity, const std::string& path, int sortingOrder) {
    auto* renderer = entity->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::Resources::Load<Engine::Sprite>(path);
    renderer->sortingOrder = sortingOrder;
    return renderer;
}

Engine::Entity* Picture(const std::string& name, Engine::Transform* parent, const std::string& path, glm::vec3 position,
                        glm::vec3 scale, int sortingOrder) {
    // The picture gets an entity of its own, so its scale does not reach the parent or the
    // parent's other children.
    Engine::Entity* entity = Engine::Entity::Create(name, parent);
    entity->GetTransform()->localPosition = position;
    entity->GetTransform()->localScale = scale;
    AddPicture(entity, path, sortingOrder);
    return entity;
}

ResultController* BuildTray(Engine::Scene& scene) {
    Engine::Entity* root = Engine::Entity::Create("Tray", &scene);
    // The root keeps its scale of 1 and each picture takes TrayArtScale itself, which is why the
    // slot offsets have that scale multiplied in.
    root->GetTransform()->localPosition = TrayPosition;
    Picture("Panel", root->GetTransform(), "art/ui/Tray.svg", {0, 0, 0.1f}, glm::vec3(TrayArtScale), 0);
    auto* tray = root->AddComponent<ResultController>();
    for (int i = 0; i < 3; ++i) {
        Engine::Entity* slot = Engine::Entity::Create("Slot " + std::to_string(i), root->GetTransform());
        // Subtracting 1 centres the three slots on the root: x is -1.152, 0 and 1.152.
        slot->GetTransform()->localPosition = {SlotSpacing * static_cast<float>(i - 1), SlotY, 0.0f};
        Picture("Well", slot->GetTransform(), "art/ui/TraySlot.svg", {0, 0, 0.05f}, glm::vec3(TrayArtScale), 1);
        Engine::Entity* hint = Engine::Entity::Create("Hint", slot->GetTransform());
        auto* hintRenderer = hint->AddComponent<Engine::SpriteRenderer>();
        hintRenderer->color.a = 0.0f;  // shown by the tray's first hint
        // Above the panel at 0 and the well at 1, below tile pictures at 10, so a tile in the slot
        // covers the hint.
        hintRenderer->sortingOrder = 5;
        // Both lists grow in the same pass, so one index means the same slot in each.
        tray->TilePositions.emplace_back(slot->GetTransform());
        tray->hintSprites.emplace_back(hintRenderer);
    }

    auto* particles = BuildMatchParticles(root->GetTransform(), {0.0f, SlotY, -0.5f});
    tray->matchParticles.Reset(particles);
    return tray;
}

}  // namespace

void BuildBoardTestScene(Engine::Scene& scene) {
    // Has to come before the loads below, because the column template is loaded by a path that is
    // registered here.
    RegisterTileTemplates();

    Engine::Entity* cameraEntity = Engine::Entity::Create("Board Camera", &scene);
    cameraEntity->GetTransform()->localPosition = {0.0f, 0.45f, -10.0f};
    auto* camera = cameraEntity->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 3.45f;
    camera->rect = {0.0f, 0.0f, 1.0f, BoardTestCameraHeight};
    camera->backgroundColor = {0.98f, 0.86f, 0.90f, 1.0f};

    Engine::Entity* boardEntity = Engine::Entity::Create("Board", &scene);
    Picture("Board Mat", boardEntity->GetTransform(), "art/ui/BoardBackground.svg", {0.0f, 1.5f, 0.5f},
            {1.2f, 0.95f, 1.0f}, -1);
    auto* board = boardEntity->AddComponent<TilesController>();
    board->tilesSettings = Engine::Resources::Load<TilesSettings>("TilesSettings");
    board->columnColliderTemplate = Engine::Resources::Load<Engine::Template>(ColumnColliderTemplatePath);

    const TilesData layout = SmallLayout();
    // The plates the columns stand on.
    if (board->tilesSettings) {
        // ColumnXPos throws without settings, so the plates are left out then and the board's Init
        // reports the missing asset.
        const int columns = layout.GridSize().x;
        for (int k = 0; k < columns; ++k)
            Picture("Plate " + std::to_string(k), boardEntity->GetTransform(), "art/tiles/Column.svg",
                    {board->ColumnXPos(k, columns), -0.62f, 0.2f}, glm::vec3(0.42f), 0);
    }

    ResultController* tray = BuildTray(scene);

    Engine::Entity* driverEntity = Engine::Entity::Create("Board Test", &scene);
    auto* driver = driverEntity->AddComponent<BoardTestDriver>();
    driver->board.Reset(board);
    driver->tray.Reset(tray);
    driver->layout = layout;
    // One hint for each match the layout holds: 18 tiles in threes give six. The driver's girl
    // stays unset, which it accepts.
    driver->hints = {T::Lipstick, T::Blush, T::Wax, T::Tiara, T::Cotton, T::Necklace};
}
