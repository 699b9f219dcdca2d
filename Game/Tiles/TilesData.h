#pragma once
// TilesData: one level's board layout, a grid of TileType cells. Row 0 is the top row of the picture the
// designer draws, row GridSize().y - 1 the bottom one; the board builds each column from the bottom up
// and closes up Empty cells, so a column on the board is always a gap-free stack.
//
// JSON form (inside a level's file):
//   "TilesData": {
//       "gridSize": [3, 2],                      // columns, rows
//       "cellSize": [64, 64],                    // how large an editor draws a cell; the game ignores it
//       "cells": [["Wax", "Empty", "Lipstick"],  // row 0, indexed by column
//                 ["Wax", "Wax", "Lipstick"]]
//   }
// Cells are TileType names or numbers. Without "gridSize" the grid takes the size of "cells"; with it,
// "cells" must hold exactly that many rows of that many cells. A new grid is 6 x 6 and all Empty.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Game/Tiles/TileType.h"

namespace Engine {
class JsonReader;
}

// One row of the grid, indexed by column.
using TilesDataRow = std::vector<TileType>;

class TilesData {
public:
    // A grid of Empty cells; 6 x 6 unless told otherwise. A negative size is an ArgumentError.
    TilesData() : TilesData(glm::ivec2(6, 6)) {}
    explicit TilesData(glm::ivec2 gridSize);
    // A grid from rows listed top row first, every row as long as the first (else an ArgumentError).
    static TilesData FromRows(const std::vector<TilesDataRow>& rows);

    // x: number of columns, y: number of rows.
    glm::ivec2 GridSize() const { return gridSize; }
    glm::ivec2 CellSize() const { return cellSize; }
    // The type in column x of row y; a cell outside the grid is an ArgumentError.
    TileType GetCell(int x, int y) const;
    const TilesDataRow& GetCellRow(int y) const;
    void SetCell(int x, int y, TileType value);

    // Where the layout comes from, for messages: the asset it was read from ("Data/Levels/Day1/Level2"),
    // or whatever code that built it says.
    const std::string& Source() const { return source; }
    void SetSource(std::string value) { source = std::move(value); }

    // Reads the JSON form above; a malformed grid throws Engine::AssetFormatError naming the file and field.
    void Read(const Engine::JsonReader& json);

private:
    void CheckCell(int x, int y) const;

    glm::ivec2 gridSize{6, 6};
    glm::ivec2 cellSize{64, 64};
    std::vector<TilesDataRow> cells;  // cells[y][x]
    std::string source;
};
