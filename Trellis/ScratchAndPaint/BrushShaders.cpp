/*
 * Computes brush strokes texel by texel on float textures. The paint and erase passes first gather
 * the material's values into a Stroke, then ask its Coverage how much of the stroke lands on each
 * texel of the region, and change the target in place. They share that coverage and differ in what
 * they do with it. The public functions hand out one shared Shader per pass.
 */
#include "Trellis/ScratchAndPaint/BrushShaders.h"

#include <algorithm>

namespace Marlow::Trellis::ScratchAndPaint::BrushShaders {

namespace {

// What a brush pass reads, looked up once per pass rather than once per texel.
struct Stroke {
    // Textures are borrowed from the material, so a Stroke is good just for the pass that made it.
    const FloatTexture* paint;
    glm::vec4 tint;
    const FloatTexture* brush;
    const FloatTexture* stencil;
    bool inverseStencil;
    float radius;
    float opacity;
    float maxOpacity;
    bool full;
    glm::vec2 from, to;

    explicit Stroke(const ShaderMaterial& m)
        : paint(m.GetTexture("_Paint")),
          tint(m.GetVector("_PaintColor", glm::vec4(1.0f))),
          brush(m.GetTexture("_Brush")),
          stencil(m.GetTexture("_Stencil")),
          inverseStencil(m.GetFloat("_InverseStencil") >= 0.5f),
          radius(std::max(m.GetFloat("_Radius"), 0.0f)),
          opacity(std::clamp(m.HasProperty("_StepOpacity") ? m.GetFloat("_StepOpacity") : m.GetFloat("_Opacity"), 0.0f, 1.0f)),
          maxOpacity(std::clamp(m.GetFloat("_MaxOpacity", 1.0f), 0.0f, 1.0f)),
          full(m.HasProperty("_StepOpacity")),
          from(m.GetVector("_From")),
          to(m.GetVector("_To")) {}

    // A picture of the target's own size is read texel for texel (what bilinear sampling at texel
    // centres gives anyway), which spares the filtering in the inner loop.
    static glm::vec4 Read(const FloatTexture& picture, const FloatTexture& target, int x, int y, glm::vec2 uv) {
        return picture.width() == target.width() && picture.height() == target.height() ? picture.At(x, y) : picture.Sample(uv);
    }

    // Nothing can show: no paint texture and a clear colour.
    bool PaintsNothing() const { return !paint && tint.a <= 0.0f; }

    // How strongly the stroke covers texel (x, y) at uv (0 outside it), the stencil applied.
    float Coverage(const FloatTexture& target, int x, int y, glm::vec2 uv) const {
        float shape = 1.0f;
        if (!full) {
            if (radius <= 0.0f) return 0.0f;
            const glm::vec2 segment = to - from;
            const float lengthSquared = glm::dot(segment, segment);
            // Finds the nearest point on the segment; clamping t rounds off both ends. A segment
            // of no length takes t = 0, which avoids dividing by zero and paints a single disc at
            // the start.
            const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(uv - from, segment) / lengthSquared, 0.0f, 1.0f) : 0.0f;
            const glm::vec2 offset = uv - (from + segment * t);
            const float distance = glm::length(offset);
            if (distance >= radius) return 0.0f;
            // The offset runs from -radius to radius and is mapped to 0 to 1 across the brush
            // picture: with radius 0.05, an offset of 0.025 reads at 0.75. The round tip is at
            // full strength out to 0.6 of the radius and fades to 0 at its edge.
            shape = brush ? brush->Sample(offset / (2.0f * radius) + 0.5f).a
                          : 1.0f - glm::smoothstep(0.6f, 1.0f, distance / radius);
        }
        if (stencil) {
            const float set = Read(*stencil, target, x, y, uv).a;
            shape *= inverseStencil ? 1.0f - set : set;
        }
        return shape * opacity;
    }

    glm::vec4 PaintAt(const FloatTexture& target, int x, int y, glm::vec2 uv) const {
        return paint ? tint * Read(*paint, target, x, y, uv) : tint;
    }
};

void PaintPass(const ShaderMaterial& material, FloatTexture& target, const TexelRect& region) {
    const Stroke stroke(material);
    if (stroke.PaintsNothing()) return;
    for (int y = region.y0; y < region.y1; ++y)
        for (int x = region.x0; x < region.x1; ++x) {
            const glm::vec2 uv = target.TexelCenter(x, y);
            float amount = stroke.Coverage(target, x, y, uv);
            if (amount <= 0.0f) continue;
            const glm::vec4 paint = stroke.PaintAt(target, x, y, uv);
            amount *= std::clamp(paint.a, 0.0f, 1.0f);
            if (amount <= 0.0f) continue;
            glm::vec4& canvas = target.At(x, y);
            // Paint adds up to the maximum, but the outer max keeps a texel that is already above
            // it: 0.5 + 0.3 with a maximum of 0.6 gives 0.6, while 0.9 stays 0.9.
            const float alpha = std::max(canvas.a, std::min(stroke.maxOpacity, canvas.a + amount));
            // An empty texel takes the paint's colour outright, since mixing would pull in the
            // colour left under zero alpha.
            const glm::vec3 colour = canvas.a > 0.0f ? glm::mix(glm::vec3(canvas), glm::vec3(paint), amount) : glm::vec3(paint);
            canvas = glm::vec4(colour, alpha);
        }
}

void ErasePass(const ShaderMaterial& material, FloatTexture& target, const TexelRect& region) {
    const Stroke stroke(material);
    const float floor = 1.0f - stroke.maxOpacity;
    for (int y = region.y0; y < region.y1; ++y)
        for (int x = region.x0; x < region.x1; ++x) {
            const float amount = stroke.Coverage(target, x, y, target.TexelCenter(x, y));
            if (amount <= 0.0f) continue;
            glm::vec4& canvas = target.At(x, y);
            // With a maximum of 0.75 the floor is 0.25: alpha 0.5 less 0.4 stops at 0.25, and a
            // texel already at 0.1 stays at 0.1 rather than being raised.
            canvas.a = std::max(std::min(canvas.a, floor), canvas.a - amount);
        }
}

void ClearPass(const ShaderMaterial& material, FloatTexture& target, const TexelRect& region) {
    target.Fill(material.GetColor("_Color"), region);
}

}  // namespace

std::shared_ptr<const Shader> Paint() {
    // Made on the first call and kept from then on, so materials share one instance.
    static const auto shader = std::make_shared<const Shader>(Shader{"Scratch and Paint/Brush", &PaintPass});
    return shader;
}

std::shared_ptr<const Shader> Erase() {
    static const auto shader = std::make_shared<const Shader>(Shader{"Scratch and Paint/Erase", &ErasePass});
    return shader;
}

std::shared_ptr<const Shader> Clear() {
    static const auto shader = std::make_shared<const Shader>(Shader{"Scratch and Paint/Clear", &ClearPass});
    return shader;
}

}  // namespace Marlow::Trellis::ScratchAndPaint::BrushShaders
