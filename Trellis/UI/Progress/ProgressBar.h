#pragma once
// ProgressBar: a bar whose progress (0 to 1) is the fill amount of a filled image. Starts empty.
#include "Trellis/UI/Progress/ProgressBarSettings.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Engine {
class Entity;
}

namespace Marlow::Trellis::UI {

class ProgressBar : public Plinth::SettingsAwareBehaviour<ProgressBarSettings> {
public:
    Engine::Ref<Engine::Entity> ProgressHolder;  // the whole bar, shown and hidden
    Engine::Ref<Engine::UI::Image> ProgressFill;

    void Show();
    void Hide();
    void ResetProgress();
    void Fill(float fillPercent);
    // Starts the tween (default easing, no haptic) and returns at once.
    void AnimateFill(float fillPercent);
    Engine::Routine AnimateFillRoutine(float fillPercent);
    // Plays the settings' haptic for the whole tween, with the settings' easing.
    Engine::Routine AnimateFillRoutine(float fillPercent, float animatedFillDuration);
    float GetCurrentFill() const;

protected:
    void Awake() override;

private:
    Engine::Tween FillTween(float fillPercent, float duration);
};

}  // namespace Marlow::Trellis::UI
