#pragma once
// PaintToolSettings: how one tool paints: its brush shape, tip radius (texture coordinates), how much a
// stroke adds and the most it reaches, how far apart (texture coordinates) and how often (seconds) a
// game feeds strokes, and the job's switches. Assets live under "Data/Scratch and Paint/Tool Paint Settings".
//   {"type": "PaintToolSettings", "PaintBrush": "art/paint/BrushSoft.svg", "PaintRadius": 0.04,
//    "PaintStepOpacity": 0.5, "PaintMaxOpacity": 1, "PaintDistance": 0.01, "PaintInterval": 0.02,
//    "PaintTelegraph": false, "PaintingRequiresStencil": false, "PaintingClean": false, "Painting3D": false}
#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace Marlow::Trellis::ScratchAndPaint {

class PaintToolSettings : public Engine::DataAsset {
public:
    static constexpr const char* Folder = "Data/Scratch and Paint/Tool Paint Settings";

    Engine::Ref<Engine::Texture> PaintBrush;
    float PaintRadius = 0.05f;
    float PaintStepOpacity = 1.0f;
    float PaintMaxOpacity = 1.0f;
    float PaintDistance = 0.01f;
    float PaintInterval = 0.0f;
    bool PaintTelegraph = false;
    bool PaintingRequiresStencil = false;
    bool PaintingClean = false;
    bool Painting3D = false;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
