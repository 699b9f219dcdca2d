/*
 * Fills a tool's three asset references from JSON, each read from the field that bears the
 * member's own name.
 */
#include "Trellis/ScratchAndPaint/ToolData.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::ScratchAndPaint {

void ToolData::Read(const Engine::JsonReader& json) {
    json.GetAsset("Icon", Icon);
    json.GetAsset("InteractionToolController", InteractionToolController);
    json.GetAsset("PaintSettings", PaintSettings);
}

}  // namespace Marlow::Trellis::ScratchAndPaint
