/*
 * Builds tweens that read and write UI state through a getter and a setter lambda. The two inset
 * tweens read the rectangle's live offsets, while the counting one keeps its own number and only
 * writes the label. A null object throws before a tween is made.
 */
#include "Plinth/TweenExtensions.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/tween/Tweens.h"
#include "Plinth/RectTransformExtensions.h"

namespace Marlow::Plinth::TweenExtensions {

Engine::Tween TweenOffsetMinX(Engine::RectTransform* rectangle, float endValue, float duration, bool snapping) {
    if (!rectangle) throw Engine::ArgumentError("rectangle");
    return Engine::Tweens::To([rectangle] { return rectangle->offsetMin().x; },
                              [rectangle](float x) { RectTransformExtensions::SetLeft(rectangle, x); }, endValue, duration)
        .SetSnapping(snapping)
        .SetTarget(rectangle);
}

Engine::Tween TweenOffsetMaxX(Engine::RectTransform* rectangle, float endValue, float duration, bool snapping) {
    if (!rectangle) throw Engine::ArgumentError("rectangle");
    // An offsetMax x of -20 reads as a right inset of 20, the sign SetRight works with, so
    // endValue is an inset as well.
    return Engine::Tweens::To([rectangle] { return -rectangle->offsetMax().x; },
                              [rectangle](float right) { RectTransformExtensions::SetRight(rectangle, right); }, endValue,
                              duration)
        .SetSnapping(snapping)
        .SetTarget(rectangle);
}

Engine::Tween TweenCount(Engine::UI::Text* text, int from, int to, float duration, const std::string& format) {
    if (!text) throw Engine::ArgumentError("text");
    // Also tries the format before a tween exists: a malformed one throws here.
    text->text = fmt::format(fmt::runtime(format), from);
    // Both lambdas own the counter together, so it outlives this call; the format is copied into
    // the setter for the same reason.
    auto shown = std::make_shared<int>(from);
    return Engine::Tweens::To([shown] { return static_cast<float>(*shown); },
                              [shown, text, format](float value) {
                                  // nearbyint rounds halves to even in the default rounding mode.
                                  *shown = static_cast<int>(std::nearbyint(value));
                                  text->text = fmt::format(fmt::runtime(format), *shown);
                              },
                              static_cast<float>(to), duration)
        .SetSnapping(true)
        .SetTarget(text);
}

}  // namespace Marlow::Plinth::TweenExtensions
