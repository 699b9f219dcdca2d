#pragma once
// ContentFault: one thing wrong with the shipped content, printed as one line:
//   "<file>: cell (<column>, <row>): <problem>"   a layout cell
//   "<file>: <where>: <problem>"                  another field ("Hints[2]", "GirlTextures.Lipstick")
//   "<file>: <problem>"                           the file as a whole
#include <string>

struct ContentFault {
    std::string file;
    std::string where;  // empty: the whole file
    std::string problem;

    std::string Line() const { return file + ": " + (where.empty() ? std::string() : where + ": ") + problem; }
};

// "cell (2, 3)": column 2 of row 3, the way layouts are indexed (row 0 is the top row).
inline std::string CellName(int column, int row) {
    return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}
