#pragma once
// GridLayoutGroup: children in cells of cellSize, `spacing` apart, filled from startCorner along
// startAxis. The column count comes from the constraint: as many as fit the width (Flexible), or a fixed
// number of columns or rows. The block of cells sits in the padded rectangle by childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(RectTransform& self) override;
    glm::vec2 PreferredSize(const RectTransform& self) const override;

    // Columns and rows used for `count` children in a rectangle of this width and height.
    glm::ivec2 CellCounts(int count, glm::vec2 rectSize) const;
};

}  // namespace Engine::UI
