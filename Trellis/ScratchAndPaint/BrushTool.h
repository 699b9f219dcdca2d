#pragma once
// BrushTool: the layer textures of one painting job and the brushes that paint them. Three square layers
// of the settings' textureSize: 0 the checkpoint, 1 the paint layer, 2 the stencil layer. The paint and
// erase brushes draw into the paint layer, the two stencil brushes into the stencil layer; a 3D brush,
// when present, reveals props instead. Points are texture coordinates (0 to 1).
//
// The layers and the clear material are made when the tool is made (or at its first use, should a brush
// reach it earlier) and are freed with it. The layer size is the global ScratchAndPaintSettings' unless
// the tool is given settings of its own (a small card needs no 1024-texel layers).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "Plinth/SettingsAwareBehaviour.h"
#include "Trellis/ScratchAndPaint/Brush.h"
#include "Trellis/ScratchAndPaint/Brush3D.h"
#include "Trellis/ScratchAndPaint/LayerTexture.h"
#include "Trellis/ScratchAndPaint/ScratchAndPaintSettings.h"
#include "Trellis/ScratchAndPaint/ShaderMaterial.h"

namespace Marlow::Trellis::ScratchAndPaint {

class BrushTool : public Plinth::SettingsAwareBehaviour<ScratchAndPaintSettings> {
public:
    static constexpr int CheckpointLayer = 0;
    static constexpr int PaintLayer = 1;
    static constexpr int StencilLayer = 2;

    // The clear shader; the built-in clear when unset.
    std::shared_ptr<const Shader> ClearShader;
    Engine::Ref<Brush> PaintBrush;
    Engine::Ref<Brush> EraseBrush;
    Engine::Ref<Brush> StencilPaintBrush;
    Engine::Ref<Brush> StencilEraseBrush;
    Engine::Ref<Marlow::Trellis::ScratchAndPaint::Brush3D> Brush3D;

    LayerTexture* GetPaintTexture() { return Layer(PaintLayer); }
    LayerTexture* GetStencilTexture() { return Layer(StencilLayer); }
    LayerTexture* GetCheckpointTexture() { return Layer(CheckpointLayer); }

    // To every brush there is.
    void SetBrush(const Engine::Texture* texture);
    void SetPaintRadius(float radius);
    void SetPaintStepOpacity(float opacity);
    void SetPaintMaxOpacity(float opacity);
    // The paint brush only.
    void SetPaint(const Engine::Color& color);
    void SetPaint(const Engine::Texture* texture);
    // The stencil paint brush only.
    void SetStencilPaint(const Engine::Color& color);
    void SetStencilPaint(const Engine::Texture* texture);
    // The paint brush paints where the stencil is set, the stencil paint brush where it is not.
    void SetStencil(const Engine::Texture* texture);

    void MakeCheckpoint();
    void RestoreCheckpoint();
    // Both layers end empty and every revealed prop goes back to its preview.
    void ResetBrush();

    void Paint(glm::vec2 point) { Paint(point, point); }
    void Paint(glm::vec2 from, glm::vec2 to);
    void Erase(glm::vec2 point) { Erase(point, point); }
    void Erase(glm::vec2 from, glm::vec2 to);
    void Paint3D(const glm::vec3& position);
    void PaintFull();
    void PaintStencilFull();
    void Paint3DFull();
    void EraseFull();
    void EraseStencilFull();

    void Awake() override;

private:
    LayerTexture* Layer(int index);
    // A picture read once and resampled to the layer size, so brushes read it texel for texel; the last
    // few are kept, as a job sets the same picture as paint and stencil and again on every reset.
    std::shared_ptr<const FloatTexture> Picture(const Engine::Texture* texture);
    void EnsureMade();
    void Clear(LayerTexture& layer);
    template <typename F>
    void ForEachBrush(F&& f);

    std::array<std::unique_ptr<LayerTexture>, 3> textures;
    std::unique_ptr<ShaderMaterial> clearMaterial;
    struct CachedPicture {
        Engine::Ref<const Engine::Texture> texture;
        std::uint32_t version = 0;
        std::shared_ptr<const FloatTexture> texels;
    };
    std::vector<CachedPicture> pictures;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
