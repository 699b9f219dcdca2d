/*
 * Builds one button per data point and keeps a map from point to button, which selecting and
 * deselecting go through. SetupDataRoutine is the full cycle: park the strip below and clear it,
 * create the buttons, wait a frame, preselect, slide up. Button clicks come back into SelectData,
 * which branches on the button's own lock state, so a point unlocked by a video is selected like a
 * free one. Awake must have run first, as it supplies the rect and the shown Y that the slides
 * use.
 */
#pragma once
// BaseSelector<TData, TTemplate>: a horizontal, scrollable strip of buttons, one per data point, that
// slides up into view, lets the player pick one, and slides away below its place again. A game derives
// it and supplies the data (GetAvailableData) and whether the first point is preselected.
// The selector's anchored Y when created is its shown place.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/UI/Controls/ConfirmCancelControls.h"
#include "Trellis/UI/Selectors/BaseSelectorButton.h"
#include "Trellis/UI/Selectors/ISelectorButtonData.h"
#include "Trellis/UI/Selectors/SelectorSettings.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScrollRect.h"

namespace Marlow::Trellis::UI {

template <ISelectorButtonData TData, typename TTemplate>
class BaseSelector : public Plinth::SettingsAwareBehaviour<SelectorSettings> {
    static_assert(std::is_base_of_v<BaseSelectorButton<TData>, TTemplate>,
                  "TTemplate must derive from BaseSelectorButton<TData>");

public:
    Engine::Ref<Engine::RectTransform> Holder;  // the scroll content that receives the buttons
    Engine::Ref<Engine::UI::ScrollRect> ScrollRect;
    Engine::Ref<Engine::Template> ButtonTemplate;  // its root carries a TTemplate
    Engine::Ref<ConfirmCancelControls> Controls;   // optional
    Engine::Event<TData> ItemSelected;
    Engine::Event<TData> LockedItemSelected;

    const std::optional<TData>& SelectedData() const { return selectedData; }
    TTemplate* ButtonFor(const TData& dataPoint) const {
        auto found = buttonsForAvailableData.find(dataPoint);
        return found == buttonsForAvailableData.end() ? nullptr : found->second.Get();
    }

    // OnClear runs before GetAvailableData, so a derived selector can reset its state before it
    // supplies the new points.
    Engine::Routine SetupDataRoutine() {
        ClearData();
        OnClear();
        co_await SetDataRoutine(GetAvailableData());
    }

    Engine::Routine ClearDataRoutine() {
        if (Controls)
            co_await Controls->HideRoutine(true, true);
        else
            co_await Engine::NextFrame();
        // The strip slides to minus its own height, Y -200 for a height of 200. The buttons are
        // destroyed only afterwards, so they stay in place during the slide.
        co_await Engine::Tweens::AnchorPosY(RequireRect(), -RequireRect()->rect().height, RequireSettings().DisappearDuration())
            .WaitForCompletion();
        ClearData();
    }

    void ResetSelector() {
        ClearData();
        if (Controls) Controls->InstantHide(true, true);
    }

    // Swaps the buttons only: unlike SetupDataRoutine it neither moves the strip nor preselects a
    // point.
    void ChangeData(std::vector<TData> updatedData) {
        ClearCurrentButtons();
        SetData(std::move(updatedData));
    }

    // Throws when the point has no button. A locked point raises only the locked hook and event
    // and leaves the current selection as it was; both cases end by scrolling to the button.
    void SelectData(const TData& dataPoint) {
        TTemplate* button = ButtonFor(dataPoint);
        if (!button)
            throw Engine::ArgumentError("dataPoint", "You are trying to select this data point (" +
                                                         std::string(dataPoint.Name()) +
                                                         ") but there is no button for it in the selector.");
        if (button->IsUnlocked()) {
            // The old point goes first, because DeselectData finds its button through
            // selectedData. Picking the selected point again therefore deselects and reselects it
            // and raises the event again.
            DeselectData();
            selectedData = dataPoint;
            button->Select();
            OnDataSelected(dataPoint);
            ItemSelected.Invoke(dataPoint);
        } else {
            OnLockedDataSelected(dataPoint);
            LockedItemSelected.Invoke(dataPoint);
        }
        ScrollTo(*button);
    }

    void DeselectData() {
        if (!selectedData) return;
        if (TTemplate* button = ButtonFor(*selectedData)) {
            button->Deselect();
            selectedData.reset();
        }
    }

    void ClearData() {
        Engine::RectTransform* rect = RequireRect();
        rect->anchoredPosition = {rect->anchoredPosition.x, -rect->rect().height};
        ClearCurrentButtons();
    }

    void ClearCurrentButtons() {
        buttonsForAvailableData.clear();
        // Every child of Holder goes, not just the buttons made here. Counting down keeps the
        // indexes still to visit valid even if a destroyed child leaves the list at once.
        if (Holder)
            for (int i = Holder->childCount() - 1; i >= 0; --i) Engine::Object::Destroy(Holder->GetChild(i)->GetEntity());
        if (ScrollRect) ScrollRect->SetHorizontalNormalizedPosition(0.0f);
    }

    Engine::Routine SetDataRoutine(std::vector<TData> data) {
        SetData(std::move(data));
        // Preselecting ends in ScrollTo, which reads the new button's position and the holder's
        // width, so a frame passes first for the layout.
        co_await Engine::NextFrame();
        PreselectFirstAvailableData();
        const SelectorSettings& settings = RequireSettings();
        co_await Engine::Tweens::AnchorPosY(RequireRect(), selectorInitialYPosition, settings.AppearDuration())
            .SetEase(settings.AppearEase())
            .WaitForCompletion();
    }

    void SetData(std::vector<TData> data) {
        availableData = std::move(data);
        buttonsForAvailableData.clear();
        if (!Holder) throw Engine::MissingReferenceError("The selector '" + GetName() + "' has no Holder.");
        for (const TData& dataPoint : availableData) {
            TTemplate* button = Engine::Instantiate<TTemplate>(ButtonTemplate, Holder.Get());
            if (!button)
                throw Engine::MissingReferenceError("The selector '" + GetName() +
                                                    "' has no ButtonTemplate with its button type at the root.");
            // The click callback may outlive this selector, so it tests a Ref, and it owns a copy
            // of the point because availableData can be replaced.
            Engine::Ref<BaseSelector> self(this);
            // Through the base: a derived Setup(data) hides the two-argument one.
            static_cast<BaseSelectorButton<TData>*>(button)->Setup(dataPoint, [self, dataPoint] {
                if (BaseSelector* selector = self.Get()) selector->SelectData(dataPoint);
            });
            // Equal points share one entry, so the last button created is the one ButtonFor
            // returns.
            buttonsForAvailableData[dataPoint] = button;
        }
    }

    // A locked first point takes SelectData's locked path, so it is reported but not selected.
    void PreselectFirstAvailableData() {
        if (!availableData.empty() && ShouldPreselectFirstAvailableData()) SelectData(availableData.front());
    }

    const std::vector<TData>& AvailableData() const { return availableData; }

protected:
    virtual std::vector<TData> GetAvailableData() = 0;
    virtual bool ShouldPreselectFirstAvailableData() = 0;
    virtual void OnClear() {}
    virtual void OnDataSelected(const TData&) {}
    virtual void OnLockedDataSelected(const TData&) {}

    void Awake() override {
        rectTransform = GetEntity()->GetRectTransform();
        // Read before the first ClearData moves the strip and overwrites this Y in the rect.
        if (rectTransform) selectorInitialYPosition = rectTransform->anchoredPosition.y;
    }

private:
    Engine::RectTransform* RequireRect() const {
        if (Engine::RectTransform* rect = rectTransform.Get()) return rect;
        throw Engine::MissingReferenceError("The selector '" + GetName() + "' is not on a UI entity.");
    }

    // Brings the button into view; a strip no wider than the selector does not scroll.
    void ScrollTo(TTemplate& button) {
        if (!ScrollRect || !Holder) return;
        const float w = RequireRect()->rect().width;
        const float W = Holder->rect().width;
        if (W - w <= 0.0f) return;
        const float x = button.GetTransform()->localPosition.x;
        // For an X counted from the strip's left edge, this centres the button where the ends
        // allow it. With w = 400 and W = 1000, x = 500 gives (500 - 200) / 600 = 0.5, while x =
        // 100 gives a negative value, clamped to 0.
        const float target = std::clamp((x - w / 2.0f) / (W - w), 0.0f, 1.0f);
        Engine::Ref<Engine::UI::ScrollRect> scroll = ScrollRect;
        Engine::Tweens::To([scroll] { return scroll ? scroll->horizontalNormalizedPosition() : 0.0f; },
                           [scroll](float value) {
                               if (scroll) scroll->SetHorizontalNormalizedPosition(value);
                           },
                           target, 0.4f)
            .SetTarget(ScrollRect.Get());
    }

    std::vector<TData> availableData;
    std::unordered_map<TData, Engine::Ref<TTemplate>> buttonsForAvailableData;
    float selectorInitialYPosition = 0.0f;
    Engine::Ref<Engine::RectTransform> rectTransform;
    std::optional<TData> selectedData;
};

}  // namespace Marlow::Trellis::UI
