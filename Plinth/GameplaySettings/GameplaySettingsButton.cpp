/*
 * Links a button's clicks to the settings manager and shows the resulting state on a toggle.
 */
#include "Plinth/GameplaySettings/GameplaySettingsButton.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"

namespace Marlow::Plinth::GameplaySettings {

namespace {

GameplaySettingsManager& Manager() {
    GameplaySettingsManager* manager = GameplaySettingsManager::Instance();
    if (!manager) throw Engine::MissingReferenceError("No GameplaySettingsManager exists for the settings buttons.");
    return *manager;
}

}  // namespace

// Both components are found or added here, so the listener has a button to join and Refresh has a
// toggle to set.
void GameplaySettingsButton::Awake() {
    button = GetComponent<Engine::UI::Button>();
    if (!button) button = GetEntity()->AddComponent<Engine::UI::Button>();
    toggleButton = GetComponent<UI::ToggleButton>();
    if (!toggleButton) toggleButton = GetEntity()->AddComponent<UI::ToggleButton>();
    button->onClick.AddListener(this, &GameplaySettingsButton::OnClick);
}

void GameplaySettingsButton::OnDestroy() {
    if (button) button->onClick.RemoveListener(this, &GameplaySettingsButton::OnClick);
}

// If this runs before the manager's Start, the cache is empty and the toggle shows off until the
// manager's closing refresh corrects it.
void GameplaySettingsButton::Start() { Refresh(); }

void GameplaySettingsButton::OnClick() {
    // Passing false skips the manager's pass over all buttons; this one updates its own toggle
    // from the returned state.
    const bool enabled = Manager().Toggle(gameplaySettings, false);
    if (toggleButton) toggleButton->SetState(enabled);
}

void GameplaySettingsButton::Refresh() {
    if (!toggleButton) throw Engine::MissingReferenceError("GameplaySettingsButton '" + GetName() + "' has no ToggleButton.");
    toggleButton->SetState(Manager().IsEnabled(gameplaySettings));
}

}  // namespace Marlow::Plinth::GameplaySettings
