#pragma once
// AnimatedCounter: a text label that counts from one whole number to another while its scale shakes.
//
//   StartCoroutine(counter->Count(3, 7, "{0}/10"));   // "3/10" at once, then up to "7/10"
//   counter->ResetCounter("{0} stars");               // "0 stars"
//
// Formats are fmt format strings whose {0} is the number. A Count routine ends when the count has
// finished (or died with its label). Starting a count, or resetting, ends a count still running on this
// counter first, which puts the label's scale back, so two counts never fight over one label.
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/UI/Flash/AnimatedCounterSettings.h"

namespace Marlow::Trellis::UI {

class AnimatedCounter : public Plinth::SettingsAwareBehaviour<AnimatedCounterSettings> {
public:
    // The label that shows the number.
    Engine::Ref<Engine::UI::Text> Text;

    // Counts over `duration` seconds paced by `ease`; the label's scale shakes meanwhile and is back at
    // what it was when the count ends. Throws (when started) if there is no label.
    Engine::Routine Count(int from, int to, float duration, Engine::Ease ease, std::string format = "{0}");
    // The same with Settings()' duration and ease.
    Engine::Routine Count(int from, int to, std::string format = "{0}");
    // Shows `format` with 0.
    void ResetCounter(const std::string& format = "{0}");

    void OnDestroy() override;

private:
    Engine::UI::Text* RequireText() const;

    Engine::Sequence counting;
};

}  // namespace Marlow::Trellis::UI
