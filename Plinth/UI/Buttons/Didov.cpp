/*
 * Drives the feedback of a button: scale punches and wobbles, haptic and sound on a click, and two
 * optional visual effects. Awake stores the rest scale before anything animates it, and the tweens
 * return to that value when they end or are killed. OnEnable and OnDisable attach and detach the
 * click listener; the kept tween handles double as the memory of which wobble to start again on
 * enable. Each Set method that switches something on first switches off its rival.
 */
#include "Plinth/UI/Buttons/Didov.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "Plinth/Haptics/HapticsManager.h"

namespace Marlow::Plinth::UI {

Engine::UI::Button* Didov::Button() {
    // A failed lookup is not remembered, so a later call can find a button added in the meantime.
    if (!button) {
        button = GetComponent<Engine::UI::Button>();
        if (button) button->transition = Engine::UI::Button::Transition::None;
    }
    return button.Get();
}

void Didov::Awake() {
    // One per entity: a second would punch and sound every click twice.
    for (Didov* other : GetEntity()->GetComponents<Didov>())
        if (other != this) {
            Engine::Log::Warning("'" + GetName() + "' already has a Didov; the second one is removed.", this);
            Engine::Object::Destroy(this);
            return;
        }
    if (!GetComponent<Engine::UI::Button>()) GetEntity()->AddComponent<Engine::UI::Button>();
    // Must come before the wobbles below, which build this value into their sequences as the scale
    // to return to.
    startingLocalScale = GetTransform()->localScale;
    if (isWobble) StartWobbleAnimation();
    if (isWobbleOnce) StartWobbleOnceAnimation();
}

void Didov::OnEnable() {
    if (Engine::UI::Button* b = Button()) b->onClick.AddListener(this, &Didov::OnDidovClick);
    grayscaleEffect = GetComponent<Engine::UI::UIEffect>();
    shinyEffect = GetComponent<Engine::UI::UIShiny>();
    GetTransform()->localScale = startingLocalScale;
    // A handle that is still held means the wobble is wanted: the loop restarts, and the one-shot
    // plays again on every enable until SetWobbleOnce(false) drops it.
    if (wobbleTween) StartWobbleAnimation();
    if (wobbleOnceTween) StartWobbleOnceAnimation();
}

void Didov::OnDisable() {
    if (button) button->onClick.RemoveListener(this, &Didov::OnDidovClick);
    StopWobbleAnimation();
}

void Didov::RestoreScale() {
    if (Engine::Transform* transform = GetTransform()) transform->localScale = startingLocalScale;
}

void Didov::OnDidovClick() {
    const ButtonSettings& settings = RequireSettings();
    // The callbacks hold a Ref instead of a bare this, since the tween may end after the component
    // is gone.
    Engine::Ref<Didov> self(this);
    Engine::Tweens::PunchScale(GetTransform(), settings.PunchStrength(), settings.PunchDuration(), settings.PunchVibrato(),
                               settings.PunchElasticity())
        .OnComplete([self] {
            if (self) self->RestoreScale();
        })
        .OnKill([self] {
            if (self) self->RestoreScale();
        });
    // Each on its own, so a missing service does not keep the other feedback from playing.
    Engine::Guarded(this, [&] {
        Haptics::HapticsManager* haptics = Haptics::HapticsManager::Instance();
        if (!haptics) throw Engine::MissingReferenceError("No HapticsManager exists for the press haptic of '" + GetName() + "'.");
        haptics->Play(settings.PressHaptic());
    });
    Engine::Guarded(this, [&] { settings.PressSFX().Play(); });
}

void Didov::StartWobbleAnimation() {
    // Reuses a live sequence, so repeated calls do not stack loops that fight over the scale. It
    // keeps the durations and scales it was built with; changed settings count only for a new
    // sequence.
    if (wobbleTween && wobbleTween->IsActive()) {
        wobbleTween->Restart(true);
        return;
    }
    const ButtonSettings& settings = RequireSettings();
    Engine::Transform* transform = GetTransform();
    Engine::Ref<Didov> self(this);
    const float half = settings.WobbleDuration() * 0.5f;
    wobbleTween = Engine::Tweens::Sequence()
                      .Append(Engine::Tweens::Scale(transform, glm::vec3(settings.WobbleScaleUp()), half))
                      .Append(Engine::Tweens::Scale(transform, startingLocalScale, half))
                      .OnStart([self] {
                          if (self) self->RestoreScale();
                      })
                      .OnKill([self] {
                          // The button may be going away while its sequence is killed.
                          if (self) self->RestoreScale();
                      })
                      .SetTarget(this)
                      .SetLoops(-1);
}

void Didov::StartWobbleOnceAnimation() {
    const ButtonSettings& settings = RequireSettings();
    // One one-shot at a time: two would fight over the scale.
    if (wobbleOnceTween) wobbleOnceTween->Kill();
    Engine::Transform* transform = GetTransform();
    Engine::Ref<Didov> self(this);
    const float scaleDown = settings.WobbleOnceScaleDown();
    // The legs take 0.6 and 0.3 of the nominal duration: with the default 0.5 s, 0.3 s up from 0.8
    // to 1.08, then 0.15 s to the rest scale, 0.45 s in all.
    wobbleOnceTween =
        Engine::Tweens::Sequence()
            .Append(Engine::Tweens::Scale(transform, glm::vec3(settings.WobbleOnceScaleUp()), settings.WobbleOnceDuration() * 0.6f))
            .Append(Engine::Tweens::Scale(transform, startingLocalScale, settings.WobbleOnceDuration() * 0.3f))
            .OnStart([self, scaleDown] {
                if (self) self->GetTransform()->localScale = glm::vec3(scaleDown);
            })
            .OnKill([self] {
                if (self) self->RestoreScale();
            })
            .SetTarget(this);
}

void Didov::StopWobbleAnimation() {
    // Pausing is not a kill, so the scale stays mid-wobble until OnEnable resets it; the handle is
    // kept for the restart there.
    if (wobbleTween) wobbleTween->Pause();
}

void Didov::SetWobble(bool on) {
    isWobble = on;
    if (on) {
        // The two setters call each other only with false, and that branch does not call back, so
        // the recursion ends after one step.
        SetWobbleOnce(false);
        StartWobbleAnimation();
    } else if (wobbleTween) {
        // Forgotten, so a later enable does not restart it; killed rather than left paused in the tween
        // pool for the button's whole life (the kill puts the scale back).
        wobbleTween->Kill();
        wobbleTween.reset();
    }
}

void Didov::SetWobbleOnce(bool on) {
    isWobbleOnce = on;
    if (on) {
        SetWobble(false);
        StartWobbleOnceAnimation();
    } else {
        wobbleOnceTween.reset();  // a one-shot that runs plays to its end
    }
}

template <typename T>
T* Didov::AddComponent() {
    if (T* existing = GetComponent<T>()) return existing;
    return GetEntity()->AddComponent<T>();
}

// Switching off through the setter, not by destroying the component directly, also clears the
// rival's flag and cached reference. The setter's off branch returns before it would reach this
// method, so the two do not recurse.
template <typename T>
void Didov::RemoveComponentIfPresent(void (Didov::*disableEffectAction)(bool)) {
    if (!GetComponent<T>()) return;
    const std::string& name = Engine::ShortTypeName<T>();
    Engine::Log::Warning("New effect component can't coexist with " + name +
                             " component which is already set on this button. Removing the " + name + ".",
                         this);
    (this->*disableEffectAction)(false);
}

void Didov::SetGrayscale(bool on) {
    isGrayscale = on;
    if (!on) {
        // Destroyed at once, not at the end of the frame, so the old effect is gone before
        // SetShiny adds its own.
        if (auto* effect = GetComponent<Engine::UI::UIEffect>()) Engine::Object::DestroyImmediate(effect);
        grayscaleEffect = nullptr;
        return;
    }
    RemoveComponentIfPresent<Engine::UI::UIShiny>(&Didov::SetShiny);
    grayscaleEffect = AddComponent<Engine::UI::UIEffect>();
    grayscaleSettings.Apply(grayscaleEffect.Get());
}

void Didov::SetShiny(bool on) {
    isShiny = on;
    if (!on) {
        if (auto* shiny = GetComponent<Engine::UI::UIShiny>()) Engine::Object::DestroyImmediate(shiny);
        shinyEffect = nullptr;
        return;
    }
    RemoveComponentIfPresent<Engine::UI::UIEffect>(&Didov::SetGrayscale);
    shinyEffect = AddComponent<Engine::UI::UIShiny>();
    shinySettings.Apply(shinyEffect.Get());
}

// Lasts until the next SetGrayscale(true), which applies the stored grayscaleSettings over it.
void Didov::SetGrayscaleSettings(const GrayscaleEffectSettings& settings) {
    settings.Apply(GetComponent<Engine::UI::UIEffect>());
}

void Didov::SetShinySettings(const ShinyEffectSettings& settings) { settings.Apply(GetComponent<Engine::UI::UIShiny>()); }

}  // namespace Marlow::Plinth::UI
