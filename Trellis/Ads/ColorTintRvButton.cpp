/*
 * Swaps the image between two colours; the original is read once in Awake, so it must be taken
 * before the first tint.
 */
#include "Trellis/Ads/ColorTintRvButton.h"

namespace Marlow::Trellis::Ads {

void ColorTintRvButton::Awake() {
    BaseRvButton::Awake();
    if (Image) originalImageColor = Image->color;
}

void ColorTintRvButton::SetRVEnabledUI(bool rvEnabled) {
    if (Image) Image->color = rvEnabled ? originalImageColor : NoRvColor;
}

void ColorTintRvButton::OnDisable() {
    BaseRvButton::OnDisable();
    if (Image) Image->color = originalImageColor;
}

}  // namespace Marlow::Trellis::Ads
