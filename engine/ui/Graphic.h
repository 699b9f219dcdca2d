#pragma once
// Graphic: a drawn UI element (Image, Text). Its rectangle is its entity's RectTransform.
// The drawn colour is color x the transition tint x the alpha of the canvas groups above.
#include "engine/core/Color.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/RectTransform.h"

namespace Engine::UI {

class Canvas;
struct UIDrawItem;

class Graphic : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::Graphic; }
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether pointer events can land on this graphic.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest canvas on this entity or above, or null.
    Canvas* canvas() const;

    // Fades the tint (which multiplies `color`) to `target` over `duration` seconds; buttons use it for
    // their colour transitions. useAlpha false keeps the current tint alpha.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    const Color& tintColor() const { return tint; }

    void Update() override;

    // Writes what is particular to this kind of graphic (sprite and fill, text) into its draw item.
    virtual void FillDrawItem(UIDrawItem& item, float canvasScale) const {}

private:
    Color tint{1.0f};
    Color fadeFrom{1.0f}, fadeTo{1.0f};
    float fadeDuration = 0.0f, fadeElapsed = 0.0f;
    bool fading = false, fadeUnscaled = false;
};

}  // namespace Engine::UI
