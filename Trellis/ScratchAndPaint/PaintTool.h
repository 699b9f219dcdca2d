#pragma once
// PaintTool: a painting job on a brush tool, driven by an interaction tool. It sets the brush tool up
// from a PaintData (and its tool's PaintToolSettings) and, while the interaction tool interacts, records
// the texture coordinate under it as lastPaintPoint. It paints nothing by itself: the game reads
// lastPaintPoint and feeds strokes to the brush tool as its design needs.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Trellis/InteractionTool/InteractionTool.h"
#include "Trellis/ScratchAndPaint/BrushTool.h"
#include "Trellis/ScratchAndPaint/LayerTexture.h"
#include "Trellis/ScratchAndPaint/PaintData.h"
#include "Trellis/ScratchAndPaint/PaintToolSettings.h"

namespace Marlow::Trellis::ScratchAndPaint {

class PaintTool : public Engine::Component {
public:
    Engine::Ref<Marlow::Trellis::InteractionTool::InteractionTool> InteractionTool;
    Engine::Ref<Marlow::Trellis::ScratchAndPaint::BrushTool> BrushTool;
    // A job set before the tool is made is applied when it is made (when it names a tool).
    PaintData paintData;
    Engine::Ref<PaintToolSettings> paintToolSettings;
    glm::vec2 lastPaintPoint{0.0f};

    void SetPaintData(const PaintData& data);
    void SetPaintToolSettings(PaintToolSettings* settings);
    LayerTexture* GetPaintTexture();
    LayerTexture* GetStencilTexture();
    void MakeCheckpoint();
    void RestoreCheckpoint();
    void ResetTool();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Marlow::Trellis::ScratchAndPaint::BrushTool& RequireBrushTool() const;
    void RecordPaintPoint();

    Engine::Ref<Marlow::Trellis::InteractionTool::InteractionTool> listenedTool;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
