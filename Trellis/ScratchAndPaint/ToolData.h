#pragma once
// ToolData: one tool of the scratch-and-paint set: its icon, the visible tool (a template whose root has
// an InteractionToolController) and how it paints. Assets live under "Data/Scratch and Paint/Tools".
//   {"type": "ToolData", "Icon": "art/paint/Brush.svg", "InteractionToolController": "Prefabs/Paint Brush",
//    "PaintSettings": "Data/Scratch and Paint/Tool Paint Settings/Brush"}
#include "engine/assets/DataAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "Trellis/ScratchAndPaint/PaintToolSettings.h"

namespace Marlow::Trellis::ScratchAndPaint {

class ToolData : public Engine::DataAsset {
public:
    static constexpr const char* Folder = "Data/Scratch and Paint/Tools";

    Engine::Ref<Engine::Sprite> Icon;
    Engine::Ref<Engine::Template> InteractionToolController;
    Engine::Ref<PaintToolSettings> PaintSettings;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
