/*
 * Stores a level's layout around one rule: cells has gridSize.y rows of gridSize.x entries each.
 * The sized constructor sets this up, FromRows builds on that constructor, and Read checks the
 * JSON rows against the size before taking them in. The accessors lean on the rule, since
 * CheckCell compares indices with gridSize and never looks at the vectors.
 */
#include "Game/Tiles/TilesData.h"

#include <filesystem>

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Errors.h"

namespace {

// "<root>/Resources/Data/Levels/Level2.json" -> "Data/Levels/Level2"; other paths stay as they are.
std::string AssetNameOf(const std::string& file) {
    namespace fs = std::filesystem;
    // Both paths are normalised first because lexically_relative compares them element by element
    // without touching the disk, so "a/./b" and "a/b" would not match.
    const fs::path resources = (Engine::Resources::ContentRoot() / "Resources").lexically_normal();
    fs::path relative = fs::path(file).lexically_normal().lexically_relative(resources);
    // An empty result means no relative path exists, and a leading ".." means the file lies
    // outside Resources: "<root>/Other/a.json" gives "../Other/a.json".
    if (relative.empty() || *relative.begin() == "..") return file;
    relative.replace_extension();
    return relative.generic_string();
}

}  // namespace

TilesData::TilesData(glm::ivec2 size) : gridSize(size) {
    // Refused before the casts below, where a size of -1 would turn into a huge unsigned count.
    if (size.x < 0 || size.y < 0)
        throw Engine::ArgumentError("gridSize", "A tile grid cannot be " + std::to_string(size.x) + " x " +
                                                    std::to_string(size.y) + ".");
    cells.assign(static_cast<std::size_t>(size.y), TilesDataRow(static_cast<std::size_t>(size.x), TileType::Empty));
}

TilesData TilesData::FromRows(const std::vector<TilesDataRow>& rows) {
    // The first row sets the width, and an empty list gives a 0 x 0 grid.
    const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    TilesData data(glm::ivec2(width, static_cast<int>(rows.size())));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (static_cast<int>(rows[y].size()) != width)
            throw Engine::ArgumentError("rows", "Row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) +
                                                    " cells, row 0 has " + std::to_string(width) + ".");
        data.cells[y] = rows[y];
    }
    return data;
}

void TilesData::CheckCell(int x, int y) const {
    if (x < 0 || y < 0 || x >= gridSize.x || y >= gridSize.y)
        throw Engine::ArgumentError("x, y", "The cell (" + std::to_string(x) + ", " + std::to_string(y) +
                                                ") is outside the " + std::to_string(gridSize.x) + " x " +
                                                std::to_string(gridSize.y) + " grid.");
}

TileType TilesData::GetCell(int x, int y) const {
    CheckCell(x, y);
    return cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
}

const TilesDataRow& TilesData::GetCellRow(int y) const {
    // Column 0 stands in for the whole row, so a grid with no columns refuses every y.
    CheckCell(0, y);
    return cells[static_cast<std::size_t>(y)];
}

void TilesData::SetCell(int x, int y, TileType value) {
    CheckCell(x, y);
    cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = value;
}

void TilesData::Read(const Engine::JsonReader& json) {
    const bool hasSize = json.Get("gridSize", gridSize);
    json.Get("cellSize", cellSize);
    if (gridSize.x < 0 || gridSize.y < 0)
        json.Field("gridSize").FailWith("a grid cannot be " + std::to_string(gridSize.x) + " x " +
                                        std::to_string(gridSize.y));

    std::vector<TilesDataRow> rows;
    if (json.Get("cells", rows)) {
        const Engine::JsonReader cellsJson = json.Field("cells");
        // With no declared size the rows give it: two rows of three cells make {3, 2}. Only row 0
        // sets the width, so the loop below still catches a ragged row.
        if (!hasSize) gridSize = {rows.empty() ? 0 : static_cast<int>(rows.front().size()), static_cast<int>(rows.size())};
        if (static_cast<int>(rows.size()) != gridSize.y)
            cellsJson.FailWith("the grid has " + std::to_string(gridSize.y) + " rows but \"cells\" holds " +
                               std::to_string(rows.size()));
        for (std::size_t y = 0; y < rows.size(); ++y) {
            if (static_cast<int>(rows[y].size()) != gridSize.x)
                cellsJson.Element(y).FailWith("row " + std::to_string(y) + " has " + std::to_string(rows[y].size()) +
                                              " cells but the grid has " + std::to_string(gridSize.x) + " columns");
            // Cells can also be written as numbers, so a value may match no TileType and has to be
            // checked one by one.
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                if (!IsDefinedTileType(rows[y][x]))
                    cellsJson.Element(y).Element(x).FailWith(
                        std::to_string(static_cast<int>(rows[y][x])) +
                        " is not a TileType (0 Empty, 1 Wax ... 10 Tiara)");
        }
        cells = std::move(rows);
    } else {
        // Without "cells" the layout is all Empty, at the size gridSize holds by now.
        cells.assign(static_cast<std::size_t>(gridSize.y),
                     TilesDataRow(static_cast<std::size_t>(gridSize.x), TileType::Empty));
    }
    source = AssetNameOf(json.File());
}
