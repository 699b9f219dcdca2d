#pragma once
// Brush: paints strokes into one layer texture (its canvas) through a brush shader (BrushShaders.h). It
// keeps two materials of its shader: `paintMaterial` for strokes and `paintFullMaterial` for
// whole-texture fills ("_From" (0, 0), "_To" (1, 1), "_Radius", "_StepOpacity" and "_MaxOpacity" 1).
// Paint, brush shape and stencil go to both; radius and opacities shape strokes only.
//
// Pictures given as engine textures are read into float textures once, when set; one that cannot be read
// is logged, naming it, and the brush goes on without it.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "Trellis/ScratchAndPaint/LayerTexture.h"
#include "Trellis/ScratchAndPaint/ShaderMaterial.h"

namespace Marlow::Trellis::ScratchAndPaint {

class Brush : public Engine::Component {
public:
    // The brush shader; read when the brush makes its materials (at creation, or at first use). The paint
    // shader when unset.
    std::shared_ptr<const Shader> PaintShader;

    void SetCanvas(LayerTexture* layer);
    LayerTexture* Canvas() const { return canvas.Get(); }

    void SetPaint(const Engine::Texture* texture);
    void SetPaint(const Engine::Color& color);
    void SetPaint(const Engine::Texture* texture, const Engine::Color& color);
    void SetPaint(std::shared_ptr<const FloatTexture> texture, const Engine::Color& tint);
    void SetBrush(const Engine::Texture* texture);
    void SetBrush(std::shared_ptr<const FloatTexture> texture);
    void SetPaintRadius(float radius);
    void SetPaintStepOpacity(float opacity);
    void SetPaintMaxOpacity(float opacity);
    void SetStencil(const Engine::Texture* texture, float inverseStencil = 0.0f);
    void SetStencil(std::shared_ptr<const FloatTexture> texture, float inverseStencil = 0.0f);

    // A stroke from one point to another, in texture coordinates; only texels the tip can reach are drawn.
    void Paint(glm::vec2 from, glm::vec2 to);
    // The whole canvas through the full-texture material.
    void PaintFull();

    const ShaderMaterial& StrokeMaterial() { return *Materials().stroke; }
    const ShaderMaterial& FullMaterial() { return *Materials().full; }

    void Awake() override { Materials(); }

private:
    struct MaterialPair {
        std::unique_ptr<ShaderMaterial> stroke;  // paintMaterial
        std::unique_ptr<ShaderMaterial> full;    // paintFullMaterial
    };
    MaterialPair& Materials();
    std::shared_ptr<const FloatTexture> Read(const Engine::Texture* texture) const;

    MaterialPair materials;
    Engine::Ref<LayerTexture> canvas;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
