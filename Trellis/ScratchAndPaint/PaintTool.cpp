/*
 * Turns a PaintData into an ordered series of calls on the brush tool, and keeps the last texture
 * coordinate taken from the interaction tool. SetPaintData applies the tool's settings, empties
 * the stencil layer, sets the pictures and then does the fills the settings ask for. Listening
 * lasts from OnEnable to OnDisable.
 */
#include "Trellis/ScratchAndPaint/PaintTool.h"

#include "engine/core/Errors.h"

namespace Marlow::Trellis::ScratchAndPaint {

Marlow::Trellis::ScratchAndPaint::BrushTool& PaintTool::RequireBrushTool() const {
    if (!BrushTool) throw Engine::MissingReferenceError("PaintTool '" + GetName() + "' has no BrushTool to paint with.");
    return *BrushTool;
}

void PaintTool::Awake() {
    if (paintData.ToolData) SetPaintData(paintData);
}

void PaintTool::SetPaintToolSettings(PaintToolSettings* settings) {
    paintToolSettings.Reset(settings);
    // With null settings the reference is cleared but the brushes keep their previous values.
    if (!settings) return;
    auto& brushes = RequireBrushTool();
    brushes.SetBrush(settings->PaintBrush.Get());
    brushes.SetPaintRadius(settings->PaintRadius);
    brushes.SetPaintStepOpacity(settings->PaintStepOpacity);
    brushes.SetPaintMaxOpacity(settings->PaintMaxOpacity);
}

void PaintTool::SetPaintData(const PaintData& data) {
    // Fetched first, so a missing brush tool throws before the stored job or settings change.
    auto& brushes = RequireBrushTool();
    // This comes before the switches are read from paintToolSettings below. A job without ToolData
    // keeps the settings already in place.
    if (data.ToolData) SetPaintToolSettings(data.ToolData->PaintSettings.Get());
    paintData = data;
    brushes.EraseStencilFull();
    brushes.SetPaint(data.PaintTexture.Get());
    brushes.SetStencil(data.PaintTexture.Get());
    const PaintToolSettings* settings = paintToolSettings.Get();
    // The fill has to follow SetPaint and SetStencil, or it would use the previous job's picture.
    if (settings && settings->PaintingClean) brushes.PaintFull();
    if (settings && settings->PaintingRequiresStencil) {
        // The order matters: the stencil layer is filled from the picture, and only then does its
        // brush change to AverageColor for later strokes.
        brushes.SetStencilPaint(data.StencilTexture.Get());
        brushes.PaintStencilFull();
        brushes.SetStencilPaint(data.AverageColor);
    } else {
        // Transparent black replaces any stencil paint left by an earlier job.
        brushes.SetStencilPaint(Engine::Color{0, 0, 0, 0});
    }
}

LayerTexture* PaintTool::GetPaintTexture() { return RequireBrushTool().GetPaintTexture(); }
LayerTexture* PaintTool::GetStencilTexture() { return RequireBrushTool().GetStencilTexture(); }
void PaintTool::MakeCheckpoint() { RequireBrushTool().MakeCheckpoint(); }
void PaintTool::RestoreCheckpoint() { RequireBrushTool().RestoreCheckpoint(); }
void PaintTool::ResetTool() { RequireBrushTool().ResetBrush(); }

void PaintTool::OnEnable() {
    if (!InteractionTool) return;
    // The tool is remembered separately so that OnDisable removes the listeners from this one,
    // even if InteractionTool has been reassigned since.
    listenedTool = InteractionTool;
    listenedTool->OnStartInteraction.AddListener(this, &PaintTool::RecordPaintPoint);
    listenedTool->OnInteract.AddListener(this, &PaintTool::RecordPaintPoint);
}

void PaintTool::OnDisable() {
    if (auto* tool = listenedTool.Get()) {
        tool->OnStartInteraction.RemoveListener(this, &PaintTool::RecordPaintPoint);
        tool->OnInteract.RemoveListener(this, &PaintTool::RecordPaintPoint);
    }
    listenedTool.Reset();
}

void PaintTool::RecordPaintPoint() {
    if (auto* tool = listenedTool.Get()) lastPaintPoint = tool->InteractionHit.textureCoord;
}

}  // namespace Marlow::Trellis::ScratchAndPaint
