#include "engine/ui/Image.h"

#include "engine/ui/UIDrawList.h"

#include <algorithm>
#include <cmath>

namespace Engine::UI {

void Image::SetFillAmount(float value) {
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
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {s->rect.width, s->rect.height};
}

void Image::FillDrawItem(UIDrawItem& item, float) const {
    item.kind = UIDrawItem::Kind::Image;
    item.sprite = activeSprite();
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillAmount = fill;
    item.fillClockwise = fillClockwise;
}

}  // namespace Engine::UI
