#pragma once
// UI rectangle insets: left and bottom are the lower-left offset, right and top the negated upper-right
// offset (so positive values move the edges inwards).
#include "engine/core/RectTransform.h"

namespace Marlow::Plinth::RectTransformExtensions {

void SetLeft(Engine::RectTransform* rt, float left);
void SetRight(Engine::RectTransform* rt, float right);
void SetTop(Engine::RectTransform* rt, float top);
void SetBottom(Engine::RectTransform* rt, float bottom);
// Anchors (0,0)-(1,1), pivot at the centre, no size delta, unit scale: fills the parent.
void StretchFullScreen(Engine::RectTransform* rt);

}  // namespace Marlow::Plinth::RectTransformExtensions
