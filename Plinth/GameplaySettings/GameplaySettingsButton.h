#pragma once
// GameplaySettingsButton: the on/off button of one gameplay setting ("SFXManager", "MusicManager",
// "HapticsManager"). A click toggles the setting through GameplaySettingsManager and shows the new state
// on its ToggleButton; it shows the manager's state before its first frame and on Refresh(). Needs an
// engine UI button and a ToggleButton on its entity (added when missing).
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "Plinth/UI/Buttons/ToggleButton.h"

namespace Marlow::Plinth::GameplaySettings {

class GameplaySettingsButton : public Engine::Component {
public:
    // The settings name of the service it switches.
    std::string gameplaySettings;

    void Refresh();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();

    Engine::Ref<Engine::UI::Button> button;
    Engine::Ref<UI::ToggleButton> toggleButton;
};

}  // namespace Marlow::Plinth::GameplaySettings
