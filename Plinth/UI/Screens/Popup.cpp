/*
 * Switches one popup's canvas and raises its events, while PopupManager keeps the stacking order.
 * Show and Hide go to the manager, which calls back ShowInternal or HideInternal; the shown flag
 * there turns repeated calls into no-ops. A background tap arrives through the event trigger that
 * SetAutoDispose sets up and takes the same Hide path. Calling the internal methods directly
 * changes the canvas but not the manager's list.
 */
#include "Plinth/UI/Screens/Popup.h"

#include "Plinth/Haptics/HapticsManager.h"
#include "Plinth/UI/Screens/PopupManager.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"

namespace Marlow::Plinth::UI {

void Popup::Awake() {
    const PopupSettings& settings = RequireSettings();
    SetAutoDispose(settings.AutoDispose());
    Engine::UI::Image& background = RequireBackground();
    background.raycastTarget = true;
    background.color = settings.BackgroundColor();
    // The shown flag starts true, so this call passes the guard in HideInternal and really
    // switches the canvas off.
    HideInternal();
}

void Popup::Show() { PopupManager::Instance().Show(this); }

void Popup::Hide() { PopupManager::Instance().Hide(this); }

void Popup::SetAutoDispose(bool autoDispose) {
    Engine::Entity* backgroundEntity = RequireBackground().GetEntity();
    auto* trigger = backgroundEntity->GetComponent<Engine::UI::EventTrigger>();
    if (!trigger) trigger = backgroundEntity->AddComponent<Engine::UI::EventTrigger>();
    if (!autoDispose) {
        trigger->triggers.remove_if([](const Engine::UI::EventTrigger::Entry& entry) {
            return entry.eventID == Engine::UI::EventTriggerType::PointerClick;
        });
        return;
    }
    // An existing click entry is reused, so listeners that others added to it stay in place.
    Engine::UI::EventTrigger::Entry* click = nullptr;
    for (auto& entry : trigger->triggers)
        if (entry.eventID == Engine::UI::EventTriggerType::PointerClick) {
            click = &entry;
            break;
        }
    if (!click) click = &trigger->triggers.emplace_back(Engine::UI::EventTriggerType::PointerClick);
    // One listener however often auto-dispose is switched on (a cancelable confirmation popup switches
    // it on at every Show): one tap closes the popup once and plays one haptic.
    click->callback.RemoveListener(this, &Popup::OnBackgroundClicked);
    click->callback.AddListener(this, &Popup::OnBackgroundClicked);
}

void Popup::OnBackgroundClicked(Engine::BaseEventData&) {
    // Hiding comes first and does not depend on haptics: without a HapticsManager the popup still
    // closes and only a warning is logged.
    Hide();
    if (auto* haptics = Haptics::HapticsManager::Instance())
        haptics->Play(RequireSettings().AutoDisposeHaptic());
    else
        Engine::Log::Warning("No HapticsManager to play the popup's close haptic.", this);
}

void Popup::AddToRectTransformTracker(Engine::RectTransform* rect) {
    if (rect) rectTransformTracker.emplace_back(rect);
}

void Popup::ShowInternal() {
    if (shown) return;
    // The flag changes before the event is raised, so a listener that shows this popup again ends
    // at the guard instead of raising OnShow once more.
    shown = true;
    RequireCanvas().SetEnabled(true);
    OnShow.Invoke();
}

void Popup::HideInternal() {
    if (!shown) return;
    shown = false;
    RequireCanvas().SetEnabled(false);
    OnHide.Invoke();
}

void Popup::AddAllToRectTransformTracker() {
    // Emptied first, so a repeated call does not list the same rect transforms twice.
    rectTransformTracker.clear();
    // An unset canvas or background gives null here and is skipped in the loop.
    Engine::RectTransform* rects[] = {GetEntity()->GetRectTransform(),
                                      Canvas ? Canvas->GetEntity()->GetRectTransform() : nullptr,
                                      BackgroundImage ? BackgroundImage->GetEntity()->GetRectTransform() : nullptr};
    for (Engine::RectTransform* rect : rects) {
        if (!rect) continue;
        Stretch(rect);
        AddToRectTransformTracker(rect);
    }
}

// With the anchors on the parent's corners, sizeDelta is the difference from the parent's size.
// Zero therefore makes the rect as large as its parent, for example 1080 by 1920 in a parent of
// that size, and it follows when the parent is resized.
void Popup::Stretch(Engine::RectTransform* rect) {
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0.0f, 0.0f};
    rect->localScale = {1.0f, 1.0f, 1.0f};
}

Engine::UI::Image& Popup::RequireBackground() const {
    if (Engine::UI::Image* image = BackgroundImage.Get()) return *image;
    throw Engine::MissingReferenceError("The popup '" + GetName() + "' has no BackgroundImage.");
}

Engine::UI::Canvas& Popup::RequireCanvas() const {
    if (Engine::UI::Canvas* canvas = Canvas.Get()) return *canvas;
    throw Engine::MissingReferenceError("The popup '" + GetName() + "' has no Canvas.");
}

}  // namespace Marlow::Plinth::UI
