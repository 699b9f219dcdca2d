#pragma once
// TutorialSettings: how long a repeated hint waits before it shows, and how long it fades in. Loaded from
// Resources/TutorialSettings.json.
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class TutorialSettings : public Plinth::SettingsAsset<TutorialSettings> {
public:
    float tutorialDelay = 1.7f;      // seconds
    float tutorialFadeTime = 0.75f;  // seconds

    float TutorialDelay() const { return tutorialDelay; }
    float TutorialFadeTime() const { return tutorialFadeTime; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
