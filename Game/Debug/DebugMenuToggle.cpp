/*
 * Flips the menu's own active flag when the key goes down; without a menu, nothing happens.
 */
#include "Game/Debug/DebugMenuToggle.h"

#include "engine/input/Input.h"

void DebugMenuToggle::Toggle() {
    if (Engine::Entity* menu = DevMenu.Get()) menu->SetActive(!menu->activeSelf());
}

void DebugMenuToggle::Update() {
    if (Engine::Input::GetKeyDown(ToggleKey)) Toggle();
}
