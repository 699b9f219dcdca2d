/*
 * Keeps no list of placed rectangles, just a fill position and a count for each shelf, so Remove
 * needs the corner Add returned and the same size.
 */
#include "engine/render/AtlasPacker.h"

namespace Engine {

std::optional<glm::ivec2> AtlasPacker::Add(glm::ivec2 rect) {
    if (rect.x <= 0 || rect.y <= 0 || rect.x > size.x || rect.y > size.y) return std::nullopt;
    // The shelf that wastes least height, among those with room left on it.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves) {
        if (shelf.count == 0) shelf.x = 0;
        if (shelf.height < rect.y || shelf.x + rect.x > size.x) continue;
        // For a height of 30, a shelf of 32 beats one of 64; between equal heights the upper one
        // stays.
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        if (top + rect.y > size.y) return std::nullopt;
        best = &shelves.emplace_back(Shelf{top, rect.y, 0, 0});
    }
    const glm::ivec2 at{best->x, best->y};
    best->x += rect.x;
    ++best->count;
    ++live;
    return at;
}

void AtlasPacker::Remove(glm::ivec2 at, glm::ivec2 rect) {
    for (Shelf& shelf : shelves) {
        // Tops are unique, since each shelf opens where the last one ends.
        if (shelf.y != at.y || shelf.count == 0 || at.x + rect.x > shelf.x) continue;
        if (--shelf.count == 0) shelf.x = 0;
        --live;
        break;
    }
    while (!shelves.empty() && shelves.back().count == 0) shelves.pop_back();
}

}  // namespace Engine
