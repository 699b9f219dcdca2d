#pragma once
// AutoDisposeMessageSettings: how the toast-like message rises and fades. Loaded from
// "AutoDisposeMessageSettings".
#include "Plinth/SettingsAsset.h"
#include "engine/assets/JsonReader.h"

namespace Marlow::Plinth::UI {

class AutoDisposeMessageSettings : public SettingsAsset<AutoDisposeMessageSettings> {
public:
    float moveDuration = 2.0f;  // seconds
    float fadeDuration = 2.0f;  // seconds
    float posYShift = 100.0f;   // canvas units
    int sortingOrder = 1000;    // above the popups

    float MoveDuration() const { return moveDuration; }
    float FadeDuration() const { return fadeDuration; }
    float PosYShift() const { return posYShift; }
    int SortingOrder() const { return sortingOrder; }

    void Read(const Engine::JsonReader& json) override {
        json.Get("moveDuration", moveDuration);
        json.Get("fadeDuration", fadeDuration);
        json.Get("posYShift", posYShift);
        json.Get("sortingOrder", sortingOrder);
    }
};

}  // namespace Marlow::Plinth::UI
