/*
 * Reads one tool's brush values and switches from JSON, then checks the ranges of its five
 * numbers.
 */
#include "Trellis/ScratchAndPaint/PaintToolSettings.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::ScratchAndPaint {

void PaintToolSettings::Read(const Engine::JsonReader& json) {
    json.GetAsset("PaintBrush", PaintBrush);
    json.Get("PaintRadius", PaintRadius);
    json.Get("PaintStepOpacity", PaintStepOpacity);
    json.Get("PaintMaxOpacity", PaintMaxOpacity);
    json.Get("PaintDistance", PaintDistance);
    json.Get("PaintInterval", PaintInterval);
    json.Get("PaintTelegraph", PaintTelegraph);
    json.Get("PaintingRequiresStencil", PaintingRequiresStencil);
    json.Get("PaintingClean", PaintingClean);
    json.Get("Painting3D", Painting3D);
    // Each test states the accepted range and negates it, so NaN, which fails every comparison, is
    // refused too; testing for `<= 0 || > 1` would let it through. A radius of 0 is refused, while
    // the opacities and distance may be 0.
    if (!(PaintRadius > 0.0f && PaintRadius <= 1.0f)) json.FailWith("PaintRadius must be above 0 and at most 1 (texture coordinates)");
    if (!(PaintStepOpacity >= 0.0f && PaintStepOpacity <= 1.0f)) json.FailWith("PaintStepOpacity must be from 0 to 1");
    if (!(PaintMaxOpacity >= 0.0f && PaintMaxOpacity <= 1.0f)) json.FailWith("PaintMaxOpacity must be from 0 to 1");
    if (!(PaintDistance >= 0.0f && PaintDistance <= 1.0f)) json.FailWith("PaintDistance must be from 0 to 1 (texture coordinates)");
    // With no upper limit here, infinity would pass the comparison, hence isfinite.
    if (!(std::isfinite(PaintInterval) && PaintInterval >= 0.0f)) json.FailWith("PaintInterval must be a finite number of seconds, 0 or more");
}

}  // namespace Marlow::Trellis::ScratchAndPaint
