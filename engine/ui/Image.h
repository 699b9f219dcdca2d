#pragma once
// Image: a sprite stretched over its rectangle, tinted by its colour; no sprite draws a plain rectangle.
// Filled images show only a part: fillAmount (0..1) of the picture, revealed along fillMethod from
// fillOrigin. Sliced and Tiled draw as Simple (sprites carry no borders here).
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    Ref<Sprite> sprite;
    // Drawn instead of `sprite` while set (buttons' sprite-swap transitions use it).
    Ref<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Keep the sprite's proportions inside the rectangle (around the pivot).
    bool preserveAspect = false;

    float fillAmount() const { return fill; }
    void SetFillAmount(float value);  // clamped to 0..1

    const Sprite* activeSprite() const;
    // Sizes the rectangle to the sprite's pixel size (at 100 pixels per canvas unit's reference).
    void SetNativeSize();

    void FillDrawItem(UIDrawItem& item, float canvasScale) const override;

private:
    float fill = 1.0f;
};

}  // namespace Engine::UI
