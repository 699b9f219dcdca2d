/*
 * Gives layout groups their two shared steps: gathering the children with the sizes they ask for,
 * then pinning each to the group's top left corner.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Entity.h"
#include "engine/ui/LayoutElement.h"

namespace Engine::UI {

// The result is the shared scratch vector, so the next call on this group overwrites it.
const std::vector<LayoutGroup::Child>& LayoutGroup::CollectChildren(const RectTransform& self) const {
    children.clear();
    // The children's rectangles from this one, worked out once (each rect() walks up to the canvas).
    const glm::vec2 selfSize = self.rect().size();
    for (const auto& e : self.GetEntity()->Children()) {
        if (!e->activeSelf()) continue;
        RectTransform* rt = e->GetRectTransform();
        if (!rt) continue;
        glm::vec2 preferred = selfSize * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
        glm::vec2 flexible(0.0f);
        if (auto* le = FindUIComponent<LayoutElement>(*e, UIKind::LayoutElement); le && le->IsEnabled()) {
            if (le->ignoreLayout) continue;
            if (le->preferredWidth >= 0) preferred.x = le->preferredWidth;
            if (le->preferredHeight >= 0) preferred.y = le->preferredHeight;
            // Unset weights are negative and become 0 here, so they can't reduce a sum of weights.
            flexible = glm::max(glm::vec2(le->flexibleWidth, le->flexibleHeight), glm::vec2(0.0f));
        }
        children.push_back({rt, preferred, flexible});
    }
    return children;
}

void LayoutGroup::PlaceChild(RectTransform& child, const RectTransform& self, glm::vec2 fromTopLeft, glm::vec2 size) {
    child.anchorMin = child.anchorMax = {0.0f, 1.0f};
    child.sizeDelta = size;
    // Anchored positions point y up, hence the minus. Size (100, 20), centred pivot, placed at
    // (10, 5) gives (60, -15).
    child.anchoredPosition = {fromTopLeft.x + size.x * child.pivot.x, -(fromTopLeft.y + size.y * (1.0f - child.pivot.y))};
}

}  // namespace Engine::UI
