#pragma once
// ConfirmCancelControlsSettings: how far the reset and confirm buttons hide and how fast they slide.
// Loaded from Resources/ConfirmCancelControlsSettings.json.
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class ConfirmCancelControlsSettings : public Plinth::SettingsAsset<ConfirmCancelControlsSettings> {
public:
    // Anchored X of a hidden button: minus this for the reset button, plus this for the confirm button.
    float controlsHideDistance = 300.0f;
    float controlsAppearDuration = 0.3f;
    float controlsDisappearDuration = 0.3f;

    float ControlsHideDistance() const { return controlsHideDistance; }
    float ControlsAppearDuration() const { return controlsAppearDuration; }
    float ControlsDisappearDuration() const { return controlsDisappearDuration; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
