/*
 * Arranges children in a grid of equal cells. CellCounts settles the columns and rows, and both
 * SetLayout and PreferredSize build the size of the cell block from them. SetLayout then aligns
 * that block inside the padding and turns each child's index into a cell, with positions measured
 * from the top left.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

glm::ivec2 GridLayoutGroup::CellCounts(int count, glm::vec2 rectSize) const {
    if (count <= 0) return {0, 0};
    int columns, rows;
    int fixed = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            columns = std::min(fixed, count);
            // Division rounded up: 7 children in 3 fixed columns give (7 + 2) / 3 = 3 rows.
            rows = (count + fixed - 1) / fixed;
            break;
        case Constraint::FixedRowCount:
            rows = std::min(fixed, count);
            columns = (count + fixed - 1) / fixed;
            break;
        case Constraint::Flexible:
        default: {
            glm::vec2 inner = rectSize - glm::vec2(padding.horizontal(), padding.vertical());
            auto fit = [](float space, float cell, float gap) {
                // n cells have n - 1 gaps, so one gap is added to the space before dividing: 320
                // wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small term keeps
                // rounding error from losing a cell that fits exactly, and at least one cell is
                // kept however narrow the space.
                return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
            };
            if (startAxis == Axis::Horizontal) {
                columns = std::min(fit(inner.x, cellSize.x, spacing.x), count);
                rows = (count + columns - 1) / columns;
            } else {
                rows = std::min(fit(inner.y, cellSize.y, spacing.y), count);
                columns = (count + rows - 1) / rows;
            }
        }
    }
    return {columns, rows};
}

void GridLayoutGroup::SetLayout(RectTransform& self) {
    const auto& kids = CollectChildren(self);
    int n = static_cast<int>(kids.size());
    if (n == 0) return;
    glm::vec2 rectSize = self.rect().size();
    glm::ivec2 counts = CellCounts(n, rectSize);
    glm::vec2 block = glm::vec2(counts) * cellSize + glm::max(glm::vec2(counts) - 1.0f, glm::vec2(0.0f)) * spacing;
    glm::vec2 inner = rectSize - glm::vec2(padding.horizontal(), padding.vertical());
    glm::vec2 align(AnchorX(childAlignment), AnchorYFromTop(childAlignment));
    // The leftover room is split by the alignment fractions; it is negative when the block is
    // larger than the padded area.
    glm::vec2 origin = glm::vec2(padding.left, padding.top) + (inner - block) * align;
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column, row;
        if (startAxis == Axis::Horizontal) {
            column = i % counts.x;
            row = i / counts.x;
        } else {
            row = i % counts.y;
            column = i / counts.y;
        }
        // Mirrors the index, so with 3 columns the first child goes to column 2.
        if (fromRight) column = counts.x - 1 - column;
        if (fromBottom) row = counts.y - 1 - row;
        glm::vec2 at = origin + glm::vec2(column, row) * (cellSize + spacing);
        PlaceChild(*kids[i].rect, self, at, cellSize);
    }
}

glm::vec2 GridLayoutGroup::PreferredSize(const RectTransform& self) const {
    int n = static_cast<int>(CollectChildren(self).size());
    // A Flexible grid counts against the present rectangle, so its preferred size changes with the
    // current width or height.
    glm::ivec2 counts = CellCounts(n, self.rect().size());
    glm::vec2 block = glm::vec2(counts) * cellSize + glm::max(glm::vec2(counts) - 1.0f, glm::vec2(0.0f)) * spacing;
    return block + glm::vec2(padding.horizontal(), padding.vertical());
}

}  // namespace Engine::UI
