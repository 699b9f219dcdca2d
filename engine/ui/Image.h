#pragma once
// Image: a sprite stretched over its rectangle, tinted by its colour; no sprite draws a plain rectangle.
//   Simple: the whole picture stretched over the rectangle.
//   Sliced: nine-slice; the sprite's border keeps its size (one texture pixel a canvas unit, divided by
//           pixelsPerUnitMultiplier) while the middle stretches. A sprite without a border draws as Simple.
//   Tiled:  the picture repeated at that same size from the bottom left corner, cut at the top and right.
//   Filled: fillAmount (0..1) of the picture, revealed along fillMethod from fillOrigin.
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
    // Above 1 draws sliced borders and tiles smaller, below 1 larger.
    float pixelsPerUnitMultiplier = 1.0f;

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
