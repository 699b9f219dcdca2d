#pragma once
// PaintData: one painting job: the tool, the picture painted (also the stencil the paint brush keeps
// to), the stencil layer's starting picture and the colour it then paints with, and for 3D jobs the prop
// and its surface points and normals (model space), with an optional camera pose.
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "Trellis/ScratchAndPaint/ToolData.h"
#include "Trellis/Zoomable/ZoomData.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::ScratchAndPaint {

struct PaintData {
    Engine::Ref<Marlow::Trellis::ScratchAndPaint::ToolData> ToolData;
    Engine::Ref<Engine::Texture> PaintTexture;
    Engine::Ref<Engine::Texture> StencilTexture;
    Engine::Color AverageColor{0, 0, 0, 1};
    Engine::Ref<Engine::Template> Prop;
    Engine::Ref<Engine::Texture> Positions3DTexture;
    std::vector<glm::vec3> Positions3D;
    std::vector<glm::vec3> Normals3D;
    bool HasCustomZoom = false;
    Zoomable::ZoomData ZoomData;

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::ScratchAndPaint
