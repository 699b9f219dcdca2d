/*
 * Reads a camera pose from JSON and rejects numbers that cannot describe one.
 */
#include "Trellis/Zoomable/ZoomData.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Zoomable {

void ZoomData::Read(const Engine::JsonReader& json) {
    json.Get("Position", Position);
    json.Get("Rotation", Rotation);
    json.Get("FieldOfView", FieldOfView);
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(Position[i]) || !std::isfinite(Rotation[i]))
            json.FailWith("a camera pose needs finite numbers for its position and rotation");
    // The finite test comes first because NaN would pass the comparison with 180, and minus
    // infinity would read as "keep the camera's own".
    if (!std::isfinite(FieldOfView) || FieldOfView >= 180.0f)
        json.FailWith("FieldOfView must be below 180 degrees (0 or less keeps the camera's own)");
}

}  // namespace Marlow::Trellis::Zoomable
