#pragma once
// Didov: the component every tappable button carries beside its engine UI button (added when missing).
// It gives all buttons one feel, tuned by ButtonSettings (or the button's own settings):
//   - a click punches the scale, plays the press haptic and the press sound (whether haptics or sound
//     are switched off is the services' business); a button that is not interactable is not clicked;
//   - a looping wobble (isWobble) or a one-shot wobble (isWobbleOnce) draws the eye; the two exclude each
//     other;
//   - a grayscale effect or a shiny sweep (the engine UI's UIEffect / UIShiny components); the two never
//     coexist on one button.
// The button's scale belongs to Didov: every punch and wobble ends at the scale it had when created, and
// enabling the component snaps back to it.
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShiny.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "Plinth/UI/Buttons/ButtonSettings.h"
#include "Plinth/UI/Buttons/GrayscaleEffectSettings.h"
#include "Plinth/UI/Buttons/ShinyEffectSettings.h"

namespace Marlow::Plinth::UI {

class Didov : public SettingsAwareBehaviour<ButtonSettings> {
public:
    // Read when the button is created (the wobbles); the effect switches mirror the last Set call.
    bool isGrayscale = false;
    bool isShiny = false;
    bool isWobble = false;
    bool isWobbleOnce = false;
    GrayscaleEffectSettings grayscaleSettings;
    ShinyEffectSettings shinySettings;

    // The engine button; found on first use, when its own transition is set to none so the punch is
    // the only press feedback.
    Engine::UI::Button* Button();

    void SetGrayscale(bool on);
    void SetShiny(bool on);
    // On switches the other wobble off. Off forgets the wobble (a one-shot that runs plays to its end).
    void SetWobble(bool on);
    void SetWobbleOnce(bool on);
    // Apply to the effect component now on the entity; nothing when there is none. The stored
    // grayscaleSettings / shinySettings stay as they are.
    void SetGrayscaleSettings(const GrayscaleEffectSettings& settings);
    void SetShinySettings(const ShinyEffectSettings& settings);

    glm::vec3 StartingLocalScale() const { return startingLocalScale; }
    Engine::UI::UIEffect* GrayscaleEffect() const { return grayscaleEffect.Get(); }
    Engine::UI::UIShiny* ShinyEffect() const { return shinyEffect.Get(); }
    // The looping wobble while it is kept, and the last one-shot wobble.
    std::optional<Engine::Sequence> WobbleTween() const { return wobbleTween; }
    std::optional<Engine::Sequence> WobbleOnceTween() const { return wobbleOnceTween; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDidovClick();
    void StartWobbleAnimation();
    void StartWobbleOnceAnimation();
    void StopWobbleAnimation();
    void RestoreScale();
    // Logs that the effect T is removed to make room for the other one, and switches it off.
    template <typename T>
    void RemoveComponentIfPresent(void (Didov::*disableEffectAction)(bool));
    // The entity's T, added when there is none.
    template <typename T>
    T* AddComponent();

    glm::vec3 startingLocalScale{1.0f};
    Engine::Ref<Engine::UI::UIEffect> grayscaleEffect;
    Engine::Ref<Engine::UI::UIShiny> shinyEffect;
    std::optional<Engine::Sequence> wobbleTween;
    std::optional<Engine::Sequence> wobbleOnceTween;
    Engine::Ref<Engine::UI::Button> button;
};

}  // namespace Marlow::Plinth::UI
