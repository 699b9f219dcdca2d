/*
 * Chooses the sprite to show and turns the image's settings into draw item fields. The override
 * wins over the normal sprite both for drawing and for the native size. Corners, colour and aspect
 * fitting are left to the caller of FillDrawItem.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void Image::SetFillAmount(float value) {
    // NaN is caught first because std::clamp would let it through.
    fill = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

const Sprite* Image::activeSprite() const {
    if (const Sprite* s = overrideSprite.Get()) return s;
    return sprite.Get();
}

void Image::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors together the parent adds nothing to the size, so sizeDelta alone is the
    // size.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {s->rect.width, s->rect.height};
}

void Image::FillDrawItem(UIDrawItem& item, float canvasScale) const {
    item.kind = UIDrawItem::Kind::Image;
    item.sprite = activeSprite();
    // Screen pixels per texture pixel of the sprite, for its border and its tiles.
    const float multiplier = std::isfinite(pixelsPerUnitMultiplier) && pixelsPerUnitMultiplier > 0.01f ? pixelsPerUnitMultiplier : 1.0f;
    // At canvas scale 2 and multiplier 4 this is 0.5, so a border of 8 texture pixels covers 4
    // screen pixels.
    const float pixels = canvasScale / multiplier;
    item.sliceBorder = item.sprite && type == Type::Sliced ? item.sprite->border * pixels : glm::vec4(0.0f);
    item.tileSize = item.sprite && type == Type::Tiled ? glm::vec2(item.sprite->rect.width, item.sprite->rect.height) * pixels
                                                       : glm::vec2(0.0f);
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillAmount = fill;
    item.fillClockwise = fillClockwise;
}

}  // namespace Engine::UI
