#pragma once
// LayoutElement: what a child asks of the layout group above it. Negative values mean "not set": the
// child's own current size is its preferred size and it takes no flexible share.
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class LayoutElement : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::LayoutElement; }
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace Engine::UI
