#pragma once
// AtlasPacker: places rectangles on a page of fixed size in shelves (rows as tall as the tallest
// rectangle first put in them), so many small pictures share one texture and draw in one call.
//
//   AtlasPacker page({1024, 1024});
//   if (auto at = page.Add({130, 98})) ...   // top-left corner of the place found
//   page.Remove(*at, {130, 98});             // the place is free again once its shelf empties
//
// A shelf is reused, for any height up to its own, once every rectangle on it is removed; the last shelf
// also gives its height back. Rectangles are placed left to right, never moved.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class AtlasPacker {
public:
    explicit AtlasPacker(glm::ivec2 size) : size(size) {}

    std::optional<glm::ivec2> Add(glm::ivec2 rect);
    void Remove(glm::ivec2 at, glm::ivec2 rect);
    bool Empty() const { return live == 0; }
    int Count() const { return live; }
    glm::ivec2 Size() const { return size; }
    // Rows below the last shelf: the tallest new shelf the page can still open.
    int FreeRows() const { return shelves.empty() ? size.y : size.y - (shelves.back().y + shelves.back().height); }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int x = 0;      // where the next rectangle goes
        int count = 0;  // rectangles on it
    };
    glm::ivec2 size;
    std::vector<Shelf> shelves;  // top to bottom
    int live = 0;
};

}  // namespace Engine
