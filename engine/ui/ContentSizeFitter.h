#pragma once
// ContentSizeFitter: sizes its RectTransform to the preferred size of the layout group beside it
// (a scroll view's content that grows with its buttons).
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class ContentSizeFitter : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::ContentSizeFitter; }
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace Engine::UI
