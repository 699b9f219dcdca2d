#pragma once
// CanvasGroup: settings for a whole UI subtree. Groups nest: alphas multiply and the flags must all be
// on, up to a group that ignores its parents.
//   alpha           multiplies the drawn alpha of every graphic below
//   interactable    off: buttons below do not react (they still catch pointer events)
//   blocksRaycasts  off: graphics below are invisible to pointer events, which pass to what lies beneath
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class CanvasGroup : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::CanvasGroup; }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Whether the groups on and above `entity` allow interaction.
    static bool AllowsInteraction(const Entity* entity);
};

}  // namespace Engine::UI
