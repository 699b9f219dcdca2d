/*
 * Insets a UI rectangle's edges by rewriting one component of an offset and keeping the other, or
 * stretches it over its parent. Null is refused by Require before anything changes.
 */
#include "Plinth/RectTransformExtensions.h"

#include "engine/core/Errors.h"

namespace Marlow::Plinth::RectTransformExtensions {

namespace {
Engine::RectTransform& Require(Engine::RectTransform* rt) {
    if (!rt) throw Engine::ArgumentError("rt");
    return *rt;
}
}  // namespace

void SetLeft(Engine::RectTransform* rt, float left) {
    Engine::RectTransform& r = Require(rt);
    r.SetOffsetMin({left, r.offsetMin().y});
}

void SetRight(Engine::RectTransform* rt, float right) {
    Engine::RectTransform& r = Require(rt);
    // Negated because offsetMax counts outwards from the upper-right anchor: right = 20 stores x =
    // -20.
    r.SetOffsetMax({-right, r.offsetMax().y});
}

void SetTop(Engine::RectTransform* rt, float top) {
    Engine::RectTransform& r = Require(rt);
    r.SetOffsetMax({r.offsetMax().x, -top});
}

void SetBottom(Engine::RectTransform* rt, float bottom) {
    Engine::RectTransform& r = Require(rt);
    r.SetOffsetMin({r.offsetMin().x, bottom});
}

void StretchFullScreen(Engine::RectTransform* rt) {
    Engine::RectTransform& r = Require(rt);
    r.anchorMin = {0.0f, 0.0f};
    r.anchorMax = {1.0f, 1.0f};
    r.pivot = {0.5f, 0.5f};
    // With the anchors at the parent's corners, zero here means exactly the parent's size.
    r.sizeDelta = {0.0f, 0.0f};
    r.localScale = {1.0f, 1.0f, 1.0f};
}

}  // namespace Marlow::Plinth::RectTransformExtensions
