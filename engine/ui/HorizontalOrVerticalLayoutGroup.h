#pragma once
// HorizontalOrVerticalLayoutGroup: children in one row (horizontal) or column (vertical, top down),
// `spacing` apart.
//   childControlWidth/Height   the group sets the child's size on that axis (to its preferred size, or
//                              more when it expands); off, the child keeps its size
//   childForceExpandWidth/Height  spare room along the row is shared out equally (on the cross axis:
//                              a controlled child fills the row's height)
// Spare room nobody takes is left according to childAlignment.
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout(RectTransform& self) override;
    glm::vec2 PreferredSize(const RectTransform& self) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical(vertical) {}

private:
    bool vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace Engine::UI
