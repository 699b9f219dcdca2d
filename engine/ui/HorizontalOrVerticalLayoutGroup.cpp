/*
 * Lays children out along one main axis, with the other as cross axis, so the same code serves
 * rows and columns through vector indices. SetLayout adds up preferred sizes and gaps, shares out
 * or aligns the spare room, then places each child in its slot. PreferredSize makes the matching
 * sum without any stretching.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

namespace Engine::UI {

void HorizontalOrVerticalLayoutGroup::SetLayout(RectTransform& self) {
    const auto& kids = CollectChildren(self);
    if (kids.empty()) return;
    const int main = vertical ? 1 : 0, cross = 1 - main;
    const bool controlMain = vertical ? childControlHeight : childControlWidth;
    const bool controlCross = vertical ? childControlWidth : childControlHeight;
    const bool expandMain = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical ? childForceExpandWidth : childForceExpandHeight;

    glm::vec2 inner = self.rect().size() - glm::vec2(padding.horizontal(), padding.vertical());
    // The early return for no children matters here, as the unsigned size() - 1 would wrap around.
    float used = spacing * static_cast<float>(kids.size() - 1);
    float weights = 0.0f;
    for (const auto& k : kids) {
        used += k.preferred[main];
        weights += std::max(k.flexible[main], expandMain ? 1.0f : 0.0f);
    }
    float spare = inner[main] - used;
    // Axis fractions measured from the top left: x across, y down.
    glm::vec2 align(AnchorX(childAlignment), AnchorYFromTop(childAlignment));
    // Alignment shifts the whole run only if no child takes the spare room.
    float pos = (spare > 0.0f && weights <= 0.0f) ? spare * align[main] : 0.0f;
    glm::vec2 start(padding.left, padding.top);
    for (const auto& k : kids) {
        float weight = std::max(k.flexible[main], expandMain ? 1.0f : 0.0f);
        // Spare room is shared by weight: 60 units between weights 1 and 2 add 20 and 40. If room
        // is short, slots keep their preferred size and the run overflows.
        float slot = k.preferred[main] + (spare > 0.0f && weights > 0.0f ? spare * weight / weights : 0.0f);
        glm::vec2 size;
        size[main] = controlMain ? slot : k.preferred[main];
        bool fillCross = expandCross || k.flexible[cross] > 0.0f;
        size[cross] = controlCross ? (fillCross ? inner[cross] : k.preferred[cross]) : k.preferred[cross];
        glm::vec2 at;
        // A child whose size is not controlled may be smaller than its slot, and is aligned within
        // it.
        at[main] = start[main] + pos + (slot - size[main]) * align[main];
        at[cross] = start[cross] + (inner[cross] - size[cross]) * align[cross];
        PlaceChild(*k.rect, self, at, size);
        pos += slot + spacing;
    }
}

glm::vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const RectTransform& self) const {
    const auto& kids = CollectChildren(self);
    const int main = vertical ? 1 : 0, cross = 1 - main;
    glm::vec2 size(0.0f);
    for (const auto& k : kids) {
        size[main] += k.preferred[main];
        // The cross axis needs just the largest child, while the main axis adds them up.
        size[cross] = std::max(size[cross], k.preferred[cross]);
    }
    if (!kids.empty()) size[main] += spacing * static_cast<float>(kids.size() - 1);
    return size + glm::vec2(padding.horizontal(), padding.vertical());
}

}  // namespace Engine::UI
