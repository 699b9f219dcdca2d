/*
 * Reads the layer size and the preview and reveal values from JSON, then checks each against its
 * accepted range.
 */
#include "Trellis/ScratchAndPaint/ScratchAndPaintSettings.h"

#include <cmath>
#include <string>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::ScratchAndPaint {

void ScratchAndPaintSettings::Read(const Engine::JsonReader& json) {
    json.Get("textureSize", textureSize);
    json.Get("minTelegraphOpacity", minTelegraphOpacity);
    json.Get("maxTelegraphOpacity", maxTelegraphOpacity);
    json.Get("telegraphLoopTime", telegraphLoopTime);
    json.Get("telegraphLoopDelay", telegraphLoopDelay);
    json.Get("paintErrorRadius", paintErrorRadius);
    json.Get("spawnSpeed", spawnSpeed);
    // Memory grows with the square of the size: 1024 takes 16 MB a layer, and doubling it to 2048
    // takes 64 MB.
    if (textureSize < 1 || textureSize > MaxTextureSize)
        json.FailWith("textureSize must be from 1 to " + std::to_string(MaxTextureSize) + ", not " +
                      std::to_string(textureSize));
    // The negated range also refuses NaN.
    for (float opacity : {minTelegraphOpacity, maxTelegraphOpacity})
        if (!(opacity >= 0.0f && opacity <= 1.0f)) json.FailWith("telegraph opacities must be from 0 to 1");
    // These four have no upper limit, and NaN < 0 is false, so isfinite is what stops both
    // infinity and NaN. Zero is accepted for each.
    for (float value : {telegraphLoopTime, telegraphLoopDelay, paintErrorRadius, spawnSpeed})
        if (!std::isfinite(value) || value < 0.0f)
            json.FailWith("times, paintErrorRadius and spawnSpeed must be finite numbers of 0 or more");
}

}  // namespace Marlow::Trellis::ScratchAndPaint
