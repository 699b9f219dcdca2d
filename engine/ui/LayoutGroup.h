#pragma once
// LayoutGroup: places the active children of its RectTransform. The UI update runs it each frame while
// it is enabled, before the children are placed from their anchors; a disabled group leaves its children
// where it last put them. Children it places get anchors and pivot-relative positions from the top left
// of the group's rectangle, inside the padding.
#include <glm/glm.hpp>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine::UI {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::LayoutGroup; }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children of `self` (this component's RectTransform).
    virtual void SetLayout(RectTransform& self) = 0;
    // The size the children need, padding included (what a ContentSizeFitter reads).
    virtual glm::vec2 PreferredSize(const RectTransform& self) const = 0;

protected:
    struct Child {
        RectTransform* rect;
        glm::vec2 preferred;  // LayoutElement's preferred size, else its current size
        glm::vec2 flexible;   // LayoutElement's flexible weights, else 0
    };
    // The children taking part, in hierarchy order.
    const std::vector<Child>& CollectChildren(const RectTransform& self) const;
    // Places a child's rectangle at (x, y) from the group's top left with the given size.
    static void PlaceChild(RectTransform& child, const RectTransform& self, glm::vec2 fromTopLeft, glm::vec2 size);

private:
    mutable std::vector<Child> children;  // scratch, kept to avoid per-frame allocation
};

}  // namespace Engine::UI
