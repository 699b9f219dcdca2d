/*
 * Each count is one tween sequence, the number and the scale shake side by side, kept in counting
 * so that the next count, a reset or the component's destruction can kill it. The short overload
 * only takes duration and ease from the settings and then waits on the full one, so both end at
 * the same point.
 */
#include "Trellis/UI/Flash/AnimatedCounter.h"

#include <fmt/format.h>

#include <glm/glm.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "Plinth/TweenExtensions.h"

namespace Marlow::Trellis::UI {

namespace {

constexpr float ShakeStrength = 0.2f;
constexpr int ShakeVibrato = 10;
constexpr float ShakeRandomness = 0.0f;

}  // namespace

Engine::Routine AnimatedCounter::Count(int from, int to, float duration, Engine::Ease ease, std::string format) {
    Engine::UI::Text* label = RequireText();
    counting.Kill();  // its scale goes back first, so the scale kept below is the resting one

    Engine::Transform* transform = label->GetTransform();
    const Engine::Ref<Engine::Transform> shaken(transform);
    const glm::vec3 restingScale = transform->localScale;
    // Checks the transform first, because the callback can fire after the label has gone.
    auto restoreScale = [shaken, restingScale] {
        if (shaken) shaken->localScale = restingScale;
    };

    Engine::Tween countTween = Plinth::TweenExtensions::TweenCount(label, from, to, duration, format).SetEase(ease);
    // The scale is restored on both endings: a shake cut short by a kill would otherwise leave the
    // label at some in-between scale, and the next count would take that as the resting one.
    Engine::Tween shakeTween = Engine::Tweens::ShakeScale(transform, duration, ShakeStrength, ShakeVibrato,
                                                          ShakeRandomness, true, Engine::ShakeRandomnessMode::Full)
                                   .OnComplete(restoreScale)
                                   .OnKill(restoreScale);
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    // Join starts the shake together with the count, and their equal durations make them end
    // together.
    sequence.Append(countTween).Join(shakeTween).SetTarget(label);  // dies with its label
    counting = sequence;
    co_await sequence;
}

Engine::Routine AnimatedCounter::Count(int from, int to, std::string format) {
    const AnimatedCounterSettings& settings = RequireSettings();
    const float duration = settings.Duration();
    const Engine::Ease ease = settings.Ease();
    co_await Count(from, to, duration, ease, std::move(format));
}

void AnimatedCounter::ResetCounter(const std::string& format) {
    Engine::UI::Text* label = RequireText();
    counting.Kill();  // a running count would write over the reset on its next step
    label->text = fmt::format(fmt::runtime(format), 0);
}

// The label may sit on another entity and outlive this counter, so the sequence cannot be left to
// end with the label.
void AnimatedCounter::OnDestroy() { counting.Kill(); }

Engine::UI::Text* AnimatedCounter::RequireText() const {
    if (!Text) throw Engine::MissingReferenceError("'" + GetName() + "' has no label to count on (set 'Text').");
    return Text.Get();
}

}  // namespace Marlow::Trellis::UI
