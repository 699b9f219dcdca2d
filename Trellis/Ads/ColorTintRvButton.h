#pragma once
// ColorTintRvButton: an RV button that tints its image NoRvColor while no video is ready, and gives the
// image back the colour it had when the button was created once one is, or when the button is disabled.
#include "Trellis/Ads/BaseRvButton.h"
#include "engine/core/Color.h"
#include "engine/ui/Image.h"

namespace Marlow::Trellis::Ads {

class ColorTintRvButton : public BaseRvButton {
public:
    Engine::Color NoRvColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Ref<Engine::UI::Image> Image;

protected:
    void SetRVEnabledUI(bool rvEnabled) override;
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Color originalImageColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace Marlow::Trellis::Ads
