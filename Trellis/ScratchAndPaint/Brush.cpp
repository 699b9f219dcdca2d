/*
 * Turns brush settings into shader parameters and draws with them into the canvas layer. The
 * setters write into two materials that Materials() builds on first use, so they work before Awake
 * as well. Paint draws the stroke material over just the texels a segment can reach, while
 * PaintFull draws the other over the whole layer. Both ask the layer for Edit on the region they
 * draw, and both do nothing while no canvas is set.
 */
#include "Trellis/ScratchAndPaint/Brush.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "Trellis/ScratchAndPaint/BrushShaders.h"

namespace Marlow::Trellis::ScratchAndPaint {

namespace {

glm::vec4 ToVector(const Engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Values from content or callers: not-a-number would poison every texel a stroke reaches.
float Sane(float value, float low, float high) { return std::isfinite(value) ? std::clamp(value, low, high) : low; }

}  // namespace

Brush::MaterialPair& Brush::Materials() {
    // Both materials are made together, so testing one is enough. The shader is chosen here once;
    // a later change of PaintShader has no effect on them.
    if (!materials.stroke) {
        const std::shared_ptr<const Shader> shader = PaintShader ? PaintShader : BrushShaders::Paint();
        materials.stroke = std::make_unique<ShaderMaterial>(shader, GetName() + " Paint");
        materials.full = std::make_unique<ShaderMaterial>(shader, GetName() + " Paint Full");
        materials.stroke->SetFloat("_Radius", 0.05f);
        materials.stroke->SetFloat("_Opacity", 1.0f);
        materials.stroke->SetFloat("_MaxOpacity", 1.0f);
        materials.full->SetVector("_From", glm::vec4(0.0f));
        materials.full->SetVector("_To", glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));
        materials.full->SetFloat("_Radius", 1.0f);
        // The presence of "_StepOpacity", not its value, makes the paint shader drop the tip shape
        // and cover every texel, so the stroke material must not be given it.
        materials.full->SetFloat("_StepOpacity", 1.0f);
        materials.full->SetFloat("_MaxOpacity", 1.0f);
        for (ShaderMaterial* m : {materials.stroke.get(), materials.full.get()}) {
            m->SetVector("_PaintColor", glm::vec4(1.0f));
            m->SetFloat("_InverseStencil", 0.0f);
        }
    }
    return materials;
}

std::shared_ptr<const FloatTexture> Brush::Read(const Engine::Texture* texture) const {
    if (!texture) return nullptr;
    std::string problem;
    auto read = std::make_shared<const FloatTexture>(FloatTexture::FromTexture(*texture, problem));
    if (!problem.empty()) {
        Engine::Log::Error("Brush '" + GetName() + "': " + problem + "; it paints without it.", texture);
        return nullptr;
    }
    return read;
}

void Brush::SetCanvas(LayerTexture* layer) {
    canvas.Reset(layer);
    const std::shared_ptr<const FloatTexture> texels = layer ? layer->SharedTexels() : nullptr;
    Materials().stroke->SetTexture("_Canvas", texels);
    Materials().full->SetTexture("_Canvas", texels);
}

void Brush::SetPaint(std::shared_ptr<const FloatTexture> texture, const Engine::Color& tint) {
    // The braces evaluate left to right, so Materials() has built the pair before materials.full
    // is read.
    for (ShaderMaterial* m : {Materials().stroke.get(), materials.full.get()}) {
        m->SetTexture("_Paint", texture);
        m->SetVector("_PaintColor", ToVector(tint));
    }
}

void Brush::SetPaint(const Engine::Texture* texture) { SetPaint(Read(texture), Engine::Color{1, 1, 1, 1}); }
void Brush::SetPaint(const Engine::Color& color) { SetPaint(std::shared_ptr<const FloatTexture>(), color); }
void Brush::SetPaint(const Engine::Texture* texture, const Engine::Color& color) { SetPaint(Read(texture), color); }

void Brush::SetBrush(std::shared_ptr<const FloatTexture> texture) {
    Materials().stroke->SetTexture("_Brush", texture);
    materials.full->SetTexture("_Brush", texture);
}

void Brush::SetBrush(const Engine::Texture* texture) { SetBrush(Read(texture)); }

// Sane turns infinity and not-a-number into the low bound, so an infinite radius becomes 0, which
// paints nothing, while 5 becomes 2.
void Brush::SetPaintRadius(float radius) { Materials().stroke->SetFloat("_Radius", Sane(radius, 0.0f, 2.0f)); }
void Brush::SetPaintStepOpacity(float opacity) { Materials().stroke->SetFloat("_Opacity", Sane(opacity, 0.0f, 1.0f)); }
void Brush::SetPaintMaxOpacity(float opacity) { Materials().stroke->SetFloat("_MaxOpacity", Sane(opacity, 0.0f, 1.0f)); }

void Brush::SetStencil(std::shared_ptr<const FloatTexture> texture, float inverseStencil) {
    for (ShaderMaterial* m : {Materials().stroke.get(), materials.full.get()}) {
        m->SetTexture("_Stencil", texture);
        m->SetFloat("_InverseStencil", Sane(inverseStencil, 0.0f, 1.0f));
    }
}

void Brush::SetStencil(const Engine::Texture* texture, float inverseStencil) { SetStencil(Read(texture), inverseStencil); }

void Brush::Paint(glm::vec2 from, glm::vec2 to) {
    LayerTexture* layer = canvas.Get();
    if (!layer) return;
    ShaderMaterial& stroke = *Materials().stroke;
    stroke.SetVector("_From", glm::vec4(from, 0.0f, 0.0f));
    stroke.SetVector("_To", glm::vec4(to, 0.0f, 0.0f));
    const float radius = stroke.GetFloat("_Radius");
    // The box around the segment is grown by the radius on each side: from (0.2, 0.5) to (0.4,
    // 0.5) with radius 0.05 gives (0.15, 0.45) to (0.45, 0.55). glm::min and glm::max work per
    // component, so the stroke may run in any direction.
    const TexelRect region = layer->Texels().TexelsCovering(glm::min(from, to) - radius, glm::max(from, to) + radius);
    // An empty region ends here, before the layer is opened for editing.
    if (region.Empty()) return;
    stroke.Draw(layer->Edit(region), region);
}

void Brush::PaintFull() {
    LayerTexture* layer = canvas.Get();
    if (!layer) return;
    const TexelRect all = layer->Texels().Bounds();
    Materials().full->Draw(layer->Edit(all), all);
}

}  // namespace Marlow::Trellis::ScratchAndPaint
