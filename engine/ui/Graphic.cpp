/*
 * Finds a graphic's canvas and rectangle through its entity, and runs the tint fade that
 * CrossFadeColor sets up and Update advances.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

RectTransform* Graphic::rectTransform() const { return GetEntity()->GetRectTransform(); }

Canvas* Graphic::canvas() const { return GetEntity()->GetComponentInParent<Canvas>(); }

void Graphic::CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha) {
    Color to = useAlpha ? target : Color(target.r, target.g, target.b, tint.a);
    if (duration <= 0.0f) {
        tint = to;
        fading = false;
        return;
    }
    // Starting from the current tint lets a new fade take over from a running one without a jump.
    fadeFrom = tint;
    fadeTo = to;
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    fadeUnscaled = ignoreTimeScale;
    fading = true;
}

void Graphic::Update() {
    if (!fading) return;
    fadeElapsed += fadeUnscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Capped so a long frame lands exactly on the target; the division is safe because only
    // positive durations start a fade.
    float t = std::min(1.0f, fadeElapsed / fadeDuration);
    tint = fadeFrom + (fadeTo - fadeFrom) * t;
    fading = t < 1.0f;
}

}  // namespace Engine::UI
