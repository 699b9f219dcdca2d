/*
 * Turns readiness into its opposite, the grey flag: rvEnabled true gives grey false, applied to
 * Didov before listeners hear it.
 */
#include "Trellis/Ads/GrayscaleRvButton.h"

#include "Plinth/UI/Buttons/Didov.h"

namespace Marlow::Trellis::Ads {

void GrayscaleRvButton::SetRVEnabledUI(bool rvEnabled) {
    const bool grey = !rvEnabled;
    if (Didov) Didov->SetGrayscale(grey);
    OnEnableGrayscale.Invoke(grey);
}

void GrayscaleRvButton::OnDisable() {
    BaseRvButton::OnDisable();
    if (Didov) Didov->SetGrayscale(false);
}

}  // namespace Marlow::Trellis::Ads
