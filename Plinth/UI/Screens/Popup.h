#pragma once
// Popup: a modal layer over a dimmed, full-screen background. Popups stack by canvas sorting order
// (PopupManager); a tap on the background closes the popup while auto-dispose is on.
//
//   popup->Show();    // PopupManager::Instance().Show(popup)
//   popup->Hide();
//
// Created hidden (raising OnHide once). Before its first frame the popup, its canvas and its background
// are stretched over their parents; those rect transforms are recorded as driven by the popup (the
// tracker), cleared when the popup is disabled. Show and hide raise their event once each: showing a
// shown popup or hiding a hidden one does nothing.
#include <vector>

#include "Plinth/SettingsAwareBehaviour.h"
#include "Plinth/UI/Screens/PopupSettings.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace Marlow::Plinth::UI {

class Popup : public SettingsAwareBehaviour<PopupSettings> {
public:
    Engine::Ref<Engine::UI::Canvas> Canvas;
    Engine::Ref<Engine::UI::Image> BackgroundImage;
    Engine::Event<> OnShow;
    Engine::Event<> OnHide;

    void Show();
    void Hide();
    bool IsShown() const { return shown; }

    // On: a tap on the background hides the popup and plays the settings' haptic (one listener, however
    // many calls). Off: removes every click entry of the background's event trigger.
    void SetAutoDispose(bool autoDispose);
    void AddToRectTransformTracker(Engine::RectTransform* rect);
    const std::vector<Engine::Ref<Engine::RectTransform>>& DrivenRectTransforms() const { return rectTransformTracker; }

    // For the toolkit (PopupManager).
    void ShowInternal();
    void HideInternal();
    void AddAllToRectTransformTracker();

protected:
    void Awake() override;
    void Start() override { AddAllToRectTransformTracker(); }
    void OnDisable() override { rectTransformTracker.clear(); }

private:
    void OnBackgroundClicked(Engine::BaseEventData& data);
    Engine::UI::Image& RequireBackground() const;
    Engine::UI::Canvas& RequireCanvas() const;
    static void Stretch(Engine::RectTransform* rect);

    bool shown = true;
    std::vector<Engine::Ref<Engine::RectTransform>> rectTransformTracker;
};

}  // namespace Marlow::Plinth::UI
