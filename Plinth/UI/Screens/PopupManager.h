#pragma once
// PopupManager: keeps the shown popups in the order they were shown and stacks their canvases: a popup
// shown while n others are shown sorts at PopupSettings' startingSortingLayer + n (100, 101, ...).
// A popup is listed once: showing a listed popup again leaves the list and its order as they are.
// Popups destroyed while shown no longer count. Process-wide; main thread only.
#include <vector>

#include "Plinth/Singleton.h"
#include "engine/core/Ref.h"

namespace Marlow::Plinth::UI {

class Popup;

class PopupManager : public Singleton<PopupManager> {
public:
    void Show(Popup* popup);
    // Hides the popup and removes its first occurrence from the shown list.
    void Hide(Popup* popup);
    const std::vector<Engine::Ref<Popup>>& ActivePopups() const { return activePopups; }

private:
    friend class Singleton<PopupManager>;
    PopupManager() = default;
    void ForgetDestroyed();

    std::vector<Engine::Ref<Popup>> activePopups;
};

}  // namespace Marlow::Plinth::UI
