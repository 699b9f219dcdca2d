/*
 * Turns a layout into columns of pooled tiles and lets the player take the top tile of a column by
 * tapping it. Init clears the old board, checks the layout, then spawns tiles and one tap area per
 * column; tray and girl have to be attached after it. A tap leaves the board through
 * OnTileSelected and a refused tile returns through OnTileReturned. The column lists are the
 * shared state: their last entry is the top tile, and the tap areas are resized whenever a list
 * changes in play.
 */
#include "Game/Tiles/TilesController.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "Game/Girl/GirlController.h"
#include "Game/Result/ResultController.h"
#include "Game/Tiles/SoundsSettings.h"

namespace {

// For error messages only, so that a layout without a source still reads sensibly.
std::string LevelName(const TilesData& data) { return data.Source().empty() ? "(unnamed layout)" : data.Source(); }

std::string CellName(int column, int row) {
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

}  // namespace

TilesSettings& TilesController::Settings() const {
    if (TilesSettings* settings = tilesSettings.Get()) return *settings;
    throw Engine::MissingReferenceError("TilesController '" + GetEntity()->GetName() +
                                        "' has no TilesSettings: set its tilesSettings in the scene.");
}

float TilesController::GetStartingColumnXPos(int totalColumns) const {
    const float c = Settings().DistanceBetweenColumns();
    // Centres the columns on x 0. With a distance of 1, five columns start at -2 and four at -1.5.
    if (totalColumns % 2 == 1) return -((totalColumns - 1) * 0.5f * c);
    return -(c * 0.5f + (totalColumns - 2) * 0.5f * c);
}

float TilesController::ColumnXPos(int k, int totalColumns) const {
    return GetStartingColumnXPos(totalColumns) + Settings().DistanceBetweenColumns() * k;
}

glm::vec3 TilesController::ColumnBounds(std::size_t column) const {
    const TilesSettings& settings = Settings();
    const glm::vec3 scale = settings.TileScale();
    // The height follows the tiles left: three at a spacing of 1 give 3, and an empty column gives
    // 0. The column index is not checked here, so callers keep it below tiles.size().
    return {scale.x, settings.DistanceBetweenTiles() * static_cast<float>(tiles[column].size()), scale.z};
}

std::string TilesController::LayoutProblem(const TilesData& data) const {
    const TilesSettings& settings = Settings();
    const glm::ivec2 size = data.GridSize();
    for (int k = 0; k < size.x; ++k) {
        for (int i = 0; i < size.y; ++i) {
            // The highest row is the bottom of the board, so i counts upward: with four rows, i =
            // 0 reads row 3.
            const int row = size.y - 1 - i;
            const TileType type = data.GetCell(k, row);
            if (type == TileType::Empty) continue;
            // The template is looked at before the sprite, and the scan stops at the first
            // problem, so a message names one cell and one lack.
            const char* missing = !settings.FindTileTemplate(type) ? "tile template"
                                  : !settings.FindTileSprite(type) ? "tile sprite"
                                                                   : nullptr;
            if (missing)
                return "the cell at " + CellName(k, row) + " is " + TileTypeName(type) + ", which has no " + missing +
                       " in TilesSettings";
        }
    }
    return {};
}

void TilesController::CheckLayout(const TilesData& data) const {
    const std::string problem = LayoutProblem(data);
    if (!problem.empty())
        throw Engine::MissingReferenceError("The board of level '" + LevelName(data) + "' was not set up: " + problem + ".");
}

void TilesController::Init(const TilesData& data) {
    // The old board goes first, so if a check below throws, the board is left empty rather than
    // showing the previous level.
    Reset();
    // The play phase attaches the board again; until then taps take nothing.
    resultController.Reset();
    girlController.Reset();

    const TilesSettings& settings = Settings();
    if (!columnColliderTemplate)
        throw Engine::MissingReferenceError("TilesController '" + GetEntity()->GetName() +
                                            "' has no columnColliderTemplate: set it in the scene.");
    // Checks every cell before the first spawn, so incomplete settings do not leave a half-built
    // board.
    CheckLayout(data);

    Engine::ObjectPool& pool = Engine::ObjectPool::Current();
    const glm::ivec2 size = data.GridSize();
    const float spacing = settings.DistanceBetweenTiles();
    const float x0 = GetStartingColumnXPos(size.x);
    // Columns without tiles get a list too, which keeps the list index equal to the layout's
    // column number.
    tiles.assign(static_cast<std::size_t>(size.x), {});
    for (int k = 0; k < size.x; ++k) {
        std::vector<Engine::Ref<GameTile>>& column = tiles[static_cast<std::size_t>(k)];
        const float posX = x0 + settings.DistanceBetweenColumns() * static_cast<float>(k);
        int holes = 0;
        for (int i = 0; i < size.y; ++i) {
            const int row = size.y - 1 - i;
            const TileType type = data.GetCell(k, row);
            if (type == TileType::Empty) {
                ++holes;
                continue;
            }
            GameTile* tile = pool.Spawn<GameTile>(settings.GetTileTemplate(type), GetTransform());
            if (!tile)
                throw Engine::MissingReferenceError("The board of level '" + LevelName(data) + "' stopped at the cell at " +
                                                    CellName(k, row) + ": the tile template of " + TileTypeName(type) +
                                                    " has no GameTile on its root.");
            Engine::Transform* transform = tile->GetTransform();
            // A pooled tile may have been shrunk to nothing by Poof, so the scale is set on each
            // spawn.
            transform->localScale = settings.TileScale();
            // Each hole below lowers the tile by one spacing. In a column of Blush, hole, Tiara
            // from the bottom, Tiara has i = 2 and one hole, so at a spacing of 1 it stands at y
            // 1.
            transform->localPosition = {posX, spacing * static_cast<float>(i) - spacing * static_cast<float>(holes), 0.0f};
            // Has to follow the placement above, since it records wherever the tile is now.
            tile->SetBaseLocalPosition();
            // The y equals the tile's position in the column list; OnTileReturned later uses the x
            // to find the way home.
            tile->Index = {k, i - holes};
            if (Engine::SpriteRenderer* renderer = tile->SpriteRenderer.Get()) renderer->sprite = settings.GetTileSprite(type);
            Engine::Entity* entity = tile->GetEntity();
            entity->SetName(entity->GetName() + "[" + std::to_string(tile->Index.x) + "," + std::to_string(tile->Index.y) + "]");
            column.emplace_back(tile);
        }

        ColumnCollider* collider = pool.Spawn<ColumnCollider>(columnColliderTemplate, GetTransform());
        if (!collider)
            throw Engine::MissingReferenceError("TilesController '" + GetEntity()->GetName() +
                                                "': the columnColliderTemplate has no ColumnCollider on its root.");
        // Comes after the column is filled, because the bounds count its tiles.
        collider->Init(k, posX, ColumnBounds(static_cast<std::size_t>(k)));
        // One handler serves all columns, as the event brings the column number with it.
        collider->OnColumnSelected.AddListener(this, &TilesController::HandleInput);
        columnColliders.emplace_back(collider);
    }
}

// Gives back the tap areas and the tiles still in columns. Tiles already taken are no longer in
// these lists, so they are not despawned here.
void TilesController::Reset() {
    Engine::ObjectPool& pool = Engine::ObjectPool::Current();
    for (const Engine::Ref<ColumnCollider>& collider : columnColliders) {
        if (ColumnCollider* live = collider.Get()) {
            // Removed before pooling; left on, it would be joined by the one Init adds on reuse,
            // and one tap would take two tiles.
            live->OnColumnSelected.RemoveListener(this, &TilesController::HandleInput);
            pool.Despawn(live->GetEntity());
        }
    }
    columnColliders.clear();
    for (const std::vector<Engine::Ref<GameTile>>& column : tiles)
        for (const Engine::Ref<GameTile>& tile : column)
            if (GameTile* live = tile.Get()) pool.Despawn(live->GetEntity());
    // A board without columns: a stray tap finds no parked tile.
    tiles.clear();
}

void TilesController::ResizeInputColliders() {
    for (std::size_t k = 0; k < columnColliders.size() && k < tiles.size(); ++k)
        if (ColumnCollider* collider = columnColliders[k].Get()) collider->ResizeCollider(ColumnBounds(k));
}

void TilesController::HandleInput(int x) {
    // The negative test comes before the cast to an unsigned type. On a cleared board every column
    // number is out of range, so the tap ends here.
    if (x < 0 || static_cast<std::size_t>(x) >= tiles.size() || tiles[static_cast<std::size_t>(x)].empty()) return;
    ResultController* tray = resultController.Get();
    if (!tray) return;
    if (tray->IsFull()) return;
    // Without a girl nothing is playing, so taps are held back only by a full tray.
    if (const GirlController* girl = girlController.Get(); girl && girl->AnimationPlaying) return;

    std::vector<Engine::Ref<GameTile>>& column = tiles[static_cast<std::size_t>(x)];
    Engine::Ref<GameTile> tile = column.back();
    // Taken off before the event is raised: a listener that returned the tile at once would append
    // it, and a later pop would remove it again.
    column.pop_back();
    OnTileSelected.Invoke(tile.Get());
    SoundsSettings::Play(&SoundsSettings::TileTap);
    // Runs after the listeners, so the areas match the columns as those left them.
    ResizeInputColliders();
}

void TilesController::OnTileReturned(GameTile* tile) {
    if (!tile) throw Engine::ArgumentError("tile");
    const int x = tile->Index.x;
    if (x < 0 || static_cast<std::size_t>(x) >= tiles.size())
        throw Engine::ArgumentError("tile", "The tile '" + tile->GetEntity()->GetName() + "' belongs to column " +
                                                std::to_string(x) + ", which this board of " +
                                                std::to_string(tiles.size()) + " columns does not have.");
    // The tile goes on top whatever its Index.y says. If places 2 and then 1 were taken from one
    // column, 1 has to come back before 2 to restore the order.
    tiles[static_cast<std::size_t>(x)].emplace_back(tile);
    ResizeInputColliders();
}

// Looks at the columns alone: tiles waiting in the tray count as used, and a board with no columns
// gives true.
bool TilesController::CheckIfAllTilesUsed() const {
    for (const std::vector<Engine::Ref<GameTile>>& column : tiles)
        if (!column.empty()) return false;
    return true;
}

void TilesController::SetResultController(ResultController* controller) { resultController.Reset(controller); }

// Null is accepted and means that no animation holds back taps.
void TilesController::SetGirlController(GirlController* controller) { girlController.Reset(controller); }

std::vector<std::vector<TileType>> TilesController::TileKinds() const {
    std::vector<std::vector<TileType>> kinds;
    kinds.reserve(tiles.size());
    for (const auto& column : tiles) {
        // Added even for an empty column, so the outer index stays the column number; a tile that
        // no longer exists is skipped.
        kinds.emplace_back();
        for (const auto& tile : column)
            if (tile) kinds.back().push_back(tile->Type);
    }
    return kinds;
}
