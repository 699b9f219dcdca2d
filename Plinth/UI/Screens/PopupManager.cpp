#include "Plinth/UI/Screens/PopupManager.h"

#include <algorithm>

#include "Plinth/UI/Screens/Popup.h"
#include "engine/core/Errors.h"

namespace Marlow::Plinth::UI {

void PopupManager::Show(Popup* popup) {
    if (!popup) throw Engine::ArgumentError("popup");
    ForgetDestroyed();
    popup->ShowInternal();
    // Listed once: a popup shown again keeps its place and its sorting order, so one Hide takes it out.
    if (std::any_of(activePopups.begin(), activePopups.end(),
                    [&](const Engine::Ref<Popup>& held) { return held.Get() == popup; }))
        return;
    // The shared settings even for a popup with its own.
    const int sortingOrder = PopupSettings::RequireGlobalInstance().StartingSortingLayer() +
                             static_cast<int>(activePopups.size());
    if (Engine::UI::Canvas* canvas = popup->Canvas.Get()) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = sortingOrder;
    }
    activePopups.emplace_back(popup);
}

void PopupManager::Hide(Popup* popup) {
    if (!popup) throw Engine::ArgumentError("popup");
    popup->HideInternal();
    auto found = std::find_if(activePopups.begin(), activePopups.end(),
                              [&](const Engine::Ref<Popup>& held) { return held.Get() == popup; });
    if (found != activePopups.end()) activePopups.erase(found);
    ForgetDestroyed();
}

void PopupManager::ForgetDestroyed() {
    activePopups.erase(std::remove_if(activePopups.begin(), activePopups.end(),
                                      [](const Engine::Ref<Popup>& held) { return !held; }),
                       activePopups.end());
}

}  // namespace Marlow::Plinth::UI
