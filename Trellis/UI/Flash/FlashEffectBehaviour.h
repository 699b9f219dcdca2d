#pragma once
// FlashEffectBehaviour<TComponent>: the one behaviour of the full-screen flash family. FlashEffect (the
// framework's singleton, which builds its own overlay) and the game's scene-placed FlashEffectFix derive
// from it; they differ only in where `canvas`, `flashEffectImage` and `settings` come from.
//
//   flash->Flash();                                   // fade in, hold, fade out with `settings`
//   co_await flash->FlashIn();                        // in a routine: resumes once the screen is covered
//
// A flash, step by step: the canvas is enabled and the image set to the colour with alpha 0; the image's
// colour tweens to the full colour over the in-duration, holds for the stay-duration and tweens back to
// alpha 0 over the out-duration. When the sequence completes, or is killed, the canvas is disabled again.
// A Flash call while one runs returns the running sequence, whatever it asks for.
//
// Ownership: the component holds weak references to its canvas, image and settings; the running sequence
// has the image as its target, so it dies with the image and never writes to a destroyed one. Every
// callback checks that the component is still alive. Main thread only.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"

namespace Marlow::Trellis::UI {

template <typename TComponent>
class FlashEffectBehaviour : public TComponent {
public:
    // Sorting order of the overlay canvas: the highest there is, so it covers every other canvas.
    static constexpr int OverlaySortingOrder = 32767;

    // The overlay's canvas, disabled whenever no flash runs.
    Engine::Ref<Engine::UI::Canvas> canvas;
    // The full-screen image whose colour is tweened.
    Engine::Ref<Engine::UI::Image> flashEffectImage;
    // What Flash() and FlashIn() use when a call gives no values.
    Engine::Ref<FlashEffectSettings> settings;

    // A flash sequence is running.
    bool IsFlashing() const { return isFlashing; }
    // The running flash has not yet reached full cover.
    bool IsFlashingIn() const { return isFlashingIn; }

    // Starts a flash, or returns the one running. Throws when the canvas or the image is missing.
    Engine::Sequence Flash(float flashInDuration, float flashStayDuration, float flashOutDuration, Engine::Color color) {
        if (sequence.IsActive() && isFlashing) return sequence;
        Engine::UI::Canvas* overlay = RequireCanvas();
        Engine::UI::Image* image = RequireImage();

        isFlashing = true;
        isFlashingIn = true;
        image->color = Engine::WithAlpha(color, 0.0f);
        overlay->SetEnabled(true);

        const Engine::Ref<FlashEffectBehaviour> self(this);
        Engine::Sequence flash = Engine::Tweens::Sequence();
        flash.Append(Engine::Tweens::ColorTo(image, color, flashInDuration))
            .AppendCallback([self] {
                if (self) self->isFlashingIn = false;
            })
            .AppendInterval(flashStayDuration)
            .Append(Engine::Tweens::ColorTo(image, Engine::WithAlpha(color, 0.0f), flashOutDuration))
            .SetTarget(image);
        // OnKill also runs after OnComplete, so this one callback covers both endings.
        flash.OnKill([self, flash] {
            if (self && self->sequence == flash) self->BecomeIdle();
        });
        sequence = flash;
        return sequence;
    }
    Engine::Sequence Flash() {
        const FlashEffectSettings& s = RequireSettings();
        return Flash(s.InDuration(), s.StayDuration(), s.OutDuration(), s.Color());
    }
    Engine::Sequence Flash(const FlashEffectSettings& given) {
        return Flash(given.InDuration(), given.StayDuration(), given.OutDuration(), given.Color());
    }
    Engine::Sequence Flash(float flashInDuration, float flashStayDuration, float flashOutDuration) {
        return Flash(flashInDuration, flashStayDuration, flashOutDuration, RequireSettings().Color());
    }

    // A wait for a routine that ends when the flash covers the screen. A flash still fading in is waited
    // for as it is; one already holding or fading out is killed and started again from transparent.
    Engine::detail::WaitAwaiter FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration,
                                        Engine::Color color) {
        if (sequence.IsActive() && isFlashing && !isFlashingIn) sequence.Kill();
        Flash(flashInDuration, flashStayDuration, flashOutDuration, color);
        const Engine::Ref<FlashEffectBehaviour> self(this);
        return Engine::WaitWhile([self] { return self && self->isFlashingIn; });
    }
    Engine::detail::WaitAwaiter FlashIn() {
        const FlashEffectSettings& s = RequireSettings();
        return FlashIn(s.InDuration(), s.StayDuration(), s.OutDuration(), s.Color());
    }
    Engine::detail::WaitAwaiter FlashIn(const FlashEffectSettings& given) {
        return FlashIn(given.InDuration(), given.StayDuration(), given.OutDuration(), given.Color());
    }
    Engine::detail::WaitAwaiter FlashIn(float flashInDuration, float flashStayDuration, float flashOutDuration) {
        return FlashIn(flashInDuration, flashStayDuration, flashOutDuration, RequireSettings().Color());
    }

    // Before the first frame the overlay is hidden, unless a flash already started.
    void Start() override {
        TComponent::Start();
        if (!isFlashing) HideCanvas();
    }

    void OnDestroy() override {
        sequence.Kill();  // its kill hook hides the overlay
        TComponent::OnDestroy();
    }

protected:
    // The creation step of both members: the overlay sorts above every other canvas and starts hidden
    // (hidden here as well as before the first frame, so a flash effect made during a frame never shows
    // its full-cover image for a frame).
    void PrepareCanvas() {
        if (!canvas) return;
        canvas->sortingOrder = OverlaySortingOrder;
        canvas->SetEnabled(false);
    }

private:
    void BecomeIdle() {
        HideCanvas();
        isFlashing = false;
        isFlashingIn = false;
    }
    void HideCanvas() {
        if (canvas) canvas->SetEnabled(false);
    }

    Engine::UI::Canvas* RequireCanvas() const {
        if (!canvas)
            throw Engine::MissingReferenceError("'" + this->GetName() +
                                                "' cannot flash: it has no overlay canvas (set 'canvas').");
        return canvas.Get();
    }
    Engine::UI::Image* RequireImage() const {
        if (!flashEffectImage)
            throw Engine::MissingReferenceError("'" + this->GetName() +
                                                "' cannot flash: it has no image (set 'flashEffectImage').");
        return flashEffectImage.Get();
    }
    const FlashEffectSettings& RequireSettings() const {
        if (!settings)
            throw Engine::MissingReferenceError("'" + this->GetName() +
                                                "' has no FlashEffectSettings: set 'settings' or pass the values.");
        return *settings;
    }

    Engine::Sequence sequence;
    bool isFlashing = false;
    bool isFlashingIn = false;
};

}  // namespace Marlow::Trellis::UI
