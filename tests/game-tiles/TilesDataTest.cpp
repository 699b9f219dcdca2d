/*
 * Feeds small JSON texts through JsonReader into TilesData and checks the grid that results. Good
 * layouts are read back cell by cell, together with the source name derived from the file path.
 * Malformed ones must throw an AssetFormatError whose message holds both the file name and the
 * fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetFormatError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "Game/Tiles/TilesData.h"

namespace {

using T = TileType;

// The file argument is only a label handed to the reader: the JSON comes from text, and the label
// turns up again in Source() and in error messages.
TilesData ReadLayout(const std::string& text, const std::string& file) {
    const nlohmann::json json = nlohmann::json::parse(text);
    TilesData data;
    Engine::JsonReader(json, file).Read(data);
    return data;
}

std::string LevelFile() { return (Engine::Resources::ContentRoot() / "Resources/Data/Levels/Day1/Level2.json").string(); }

TEST(TilesDataJson, ReadsTheGridByNameOrNumberAndNamesTheLevelItCameFrom) {
    Engine::Application app;
    // Cells are listed row by row and may mix names with numbers: the 10 that opens the second row
    // is read back as Tiara at x 0, y 1, and the 0 beside it as Empty.
    const TilesData data = ReadLayout(R"({
        "gridSize": [3, 2], "cellSize": [40, 40],
        "cells": [["Wax", "Empty", "Lipstick"],
                  [10, 0, "Wax"]]})",
                                      LevelFile());
    EXPECT_EQ(data.GridSize(), glm::ivec2(3, 2));
    EXPECT_EQ(data.CellSize(), glm::ivec2(40, 40));
    EXPECT_EQ(data.GetCell(0, 0), T::Wax) << "cells[y] at index x";
    EXPECT_EQ(data.GetCell(2, 0), T::Lipstick);
    EXPECT_EQ(data.GetCell(0, 1), T::Tiara);
    EXPECT_EQ(data.GetCellRow(1), (TilesDataRow{T::Tiara, T::Empty, T::Wax}));
    EXPECT_EQ(data.Source(), "Data/Levels/Day1/Level2");

    // Three rows of one cell each give a size of 1 x 3, since the size is columns first, then
    // rows.
    const TilesData sized = ReadLayout(R"({"cells": [["Cotton"], ["Blush"], ["Cotton"]]})", "inline");
    EXPECT_EQ(sized.GridSize(), glm::ivec2(1, 3)) << "without gridSize the grid takes the cells' size";
    EXPECT_EQ(sized.Source(), "inline");

    const TilesData fresh;
    EXPECT_EQ(fresh.GridSize(), glm::ivec2(6, 6));
    EXPECT_EQ(fresh.GetCell(5, 5), T::Empty);
    EXPECT_THROW(fresh.GetCell(6, 0), Engine::ArgumentError);
}

TEST(TilesDataJson, AMalformedGridIsAnErrorNamingTheFileAndTheFault) {
    Engine::Application app;
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each fault is a fragment the message must contain. The cases cover too few rows, a short
    // row, an unknown name, numbers on either side of the valid range, and a negative size.
    const std::vector<Case> cases = {
        {R"({"gridSize": [2, 2], "cells": [["Wax", "Wax"]]})", "the grid has 2 rows but \"cells\" holds 1"},
        {R"({"gridSize": [2, 1], "cells": [["Wax"]]})", "row 0 has 1 cells but the grid has 2 columns"},
        {R"({"cells": [["Wax", "Glitter"]]})", "Glitter"},
        {R"({"cells": [["Wax", 12]]})", "12 is not a TileType"},
        {R"({"cells": [["Wax", -1]]})", "-1 is not a TileType"},
        {R"({"gridSize": [-1, 2]})", "a grid cannot be -1 x 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ReadLayout(c.json, "Level9.json");
            // Reached only when the read succeeds; an exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << "no error";
        } catch (const Engine::AssetFormatError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Level9.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.fault), std::string::npos) << message;
        }
    }
}

}  // namespace
