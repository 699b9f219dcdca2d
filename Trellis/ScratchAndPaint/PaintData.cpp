/*
 * Reads one painting job from JSON, then checks its 3D points and normals, reporting bad ones
 * through the reader's FailWith.
 */
#include "Trellis/ScratchAndPaint/PaintData.h"

#include <cmath>

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::ScratchAndPaint {

void PaintData::Read(const Engine::JsonReader& json) {
    json.GetAsset("ToolData", ToolData);
    json.GetAsset("PaintTexture", PaintTexture);
    json.GetAsset("StencilTexture", StencilTexture);
    json.Get("AverageColor", AverageColor);
    json.GetAsset("Prop", Prop);
    json.GetAsset("Positions3DTexture", Positions3DTexture);
    json.Get("Positions3D", Positions3D);
    json.Get("Normals3D", Normals3D);
    json.Get("HasCustomZoom", HasCustomZoom);
    json.Get("ZoomData", ZoomData);
    // Looping over pointers checks both lists without copying them; one NaN or infinite component
    // is enough to fail.
    for (const std::vector<glm::vec3>* list : {&Positions3D, &Normals3D})
        for (const glm::vec3& v : *list)
            if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
                json.FailWith("Positions3D and Normals3D need finite numbers");
    // Equal lengths give each point a normal at the same index. Two empty lists pass, so a job
    // without 3D points is accepted.
    if (Positions3D.size() != Normals3D.size())
        json.FailWith("Positions3D and Normals3D must be of one length (" + std::to_string(Positions3D.size()) + " and " +
                      std::to_string(Normals3D.size()) + ")");
}

}  // namespace Marlow::Trellis::ScratchAndPaint
