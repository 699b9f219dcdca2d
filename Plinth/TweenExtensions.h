#pragma once
// Tweens for UI: rectangle insets and counting labels. Each tween has the object it writes to as its
// target, so it dies with it and never writes to a destroyed object.
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace Marlow::Plinth::TweenExtensions {

// Tweens the left inset (the lower-left offset's x) to endValue.
Engine::Tween TweenOffsetMinX(Engine::RectTransform* rectangle, float endValue, float duration, bool snapping = false);
// Tweens the right inset (the negated upper-right offset's x, written back as SetRight does) to endValue.
Engine::Tween TweenOffsetMaxX(Engine::RectTransform* rectangle, float endValue, float duration, bool snapping = false);

// Shows `from` at once, then counts to `to`: every step's value is rounded to the nearest whole number
// (halves to even) and shown through `format`, an fmt format string whose {0} is the number.
Engine::Tween TweenCount(Engine::UI::Text* text, int from, int to, float duration, const std::string& format = "{0}");

}  // namespace Marlow::Plinth::TweenExtensions
