#pragma once
// GrayscaleRvButton: an RV button that greys out its Didov while no video is ready, and returns to
// colour once one is, or when the button is disabled.
#include "Trellis/Ads/BaseRvButton.h"

namespace Marlow::Trellis::Ads {

class GrayscaleRvButton : public BaseRvButton {
public:
    // True when the button turns grey, false when it turns back.
    Marlow::BoolEvent OnEnableGrayscale;

protected:
    void SetRVEnabledUI(bool rvEnabled) override;
    void OnDisable() override;
};

}  // namespace Marlow::Trellis::Ads
