#pragma once
// TilesController: the board. It builds a row of tile columns from a level's TilesData, decides which
// tile a tap takes and hands it to the tray (OnTileSelected), and takes rejected tiles back.
//
// Columns stand centred on the board's origin, distanceBetweenColumns apart; a column's tiles stack up
// from local y 0, distanceBetweenTiles apart, Empty cells closed up. Each column has a ColumnCollider tap
// area spawned from columnColliderTemplate. Tiles and tap areas come from the engine's object pool and go
// back to it at Reset.
//
// Taps are refused while the column is empty, no tray is attached, the tray is full or the girl plays a
// makeover. Init drops the tray and girl references: from a level's set-up until its play phase
// attaches the board again (SetResultController, SetGirlController) every tap is ignored, so no tile is
// taken that no tray would receive. A board without a girl attached is not locked by one.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "Game/Tiles/ColumnCollider.h"
#include "Game/Tiles/GameTile.h"
#include "Game/Tiles/TilesData.h"
#include "Game/Tiles/TilesSettings.h"
#include "Plinth/BB/StoredBehaviour.h"

class GirlController;
class ResultController;

class TilesController : public Marlow::Plinth::BB::StoredBehaviour {
public:
    // Set in the scene. The board reads spacing, scale, templates and sprites through this reference.
    Engine::Ref<TilesSettings> tilesSettings;
    // The template of a column tap area (a ColumnCollider with its box).
    Engine::Ref<Engine::Template> columnColliderTemplate;

    // Raised when a tap takes a tile from its column.
    Engine::Event<GameTile*> OnTileSelected;

    // Builds the board for a level, after clearing the previous one. A cell whose type has no template
    // or sprite in tilesSettings stops the set-up before anything is built, with an
    // Engine::MissingReferenceError naming the layout's source, the cell (column, row) and the type.
    void Init(const TilesData& data);
    // Gives every tile and tap area back to the pool.
    void Reset();
    float GetStartingColumnXPos(int totalColumns) const;
    // Refits every column's tap area to its tile count (an empty column's has zero height).
    void ResizeInputColliders();
    // A tap on column x.
    void HandleInput(int x);
    // A tile the tray rejected: it is the top of its column again.
    void OnTileReturned(GameTile* tile);
    // True when no column holds a tile (tiles in the tray count as used).
    bool CheckIfAllTilesUsed() const;

    void SetResultController(ResultController* controller);
    void SetGirlController(GirlController* controller);

    // Per column, bottom tile first.
    const std::vector<std::vector<Engine::Ref<GameTile>>>& Tiles() const { return tiles; }
    // The kinds of the tiles on the board, per column, bottom first (what a planner reads).
    std::vector<std::vector<TileType>> TileKinds() const;
    const std::vector<Engine::Ref<ColumnCollider>>& ColumnColliders() const { return columnColliders; }
    // The local x of column k of a board of n columns.
    float ColumnXPos(int k, int totalColumns) const;
    // Why the board cannot be built from the layout (a cell with no template or sprite, in build order),
    // or empty when it can.
    std::string LayoutProblem(const TilesData& data) const;

private:
    TilesSettings& Settings() const;
    // Throws the LayoutProblem, if any.
    void CheckLayout(const TilesData& data) const;
    glm::vec3 ColumnBounds(std::size_t column) const;

    std::vector<std::vector<Engine::Ref<GameTile>>> tiles;
    std::vector<Engine::Ref<ColumnCollider>> columnColliders;
    Engine::Ref<ResultController> resultController;
    Engine::Ref<GirlController> girlController;
};
