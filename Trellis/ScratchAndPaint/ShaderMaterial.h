#pragma once
// ShaderMaterial: a CPU shader and the named values it reads ("_Canvas", "_Radius", "_PaintColor", ...),
// the stand-in for a material drawn in a full-texture pass on a graphics card. Draw runs the shader
// over a region of the target: a shader writes each texel from that texel's own inputs only, so the
// target may be the very texture it reads as "_Canvas" (no temporary copy is needed), and a stroke only
// pays for the texels it can touch.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Trellis/ScratchAndPaint/FloatTexture.h"

namespace Marlow::Trellis::ScratchAndPaint {

class ShaderMaterial;

// A shader: its name, and the pass that writes `region` of `target` from the material's values.
struct Shader {
    std::string name;
    void (*pass)(const ShaderMaterial& material, FloatTexture& target, const TexelRect& region) = nullptr;
};

class ShaderMaterial {
public:
    explicit ShaderMaterial(std::shared_ptr<const Shader> shader, std::string name = "Material");

    const std::string& name() const { return materialName; }
    const std::shared_ptr<const Shader>& shader() const { return shaderOf; }

    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    void SetVector(std::string_view name, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    void SetColor(std::string_view name, const glm::vec4& value) { SetVector(name, value); }
    glm::vec4 GetColor(std::string_view name) const { return GetVector(name); }
    // Null clears the slot (the shader then reads "no texture").
    void SetTexture(std::string_view name, std::shared_ptr<const FloatTexture> texture);
    const FloatTexture* GetTexture(std::string_view name) const;

    // Runs the shader over the region of the target (clipped to it).
    void Draw(FloatTexture& target, const TexelRect& region) const;

private:
    template <typename T>
    using Table = std::vector<std::pair<std::string, T>>;

    std::shared_ptr<const Shader> shaderOf;
    std::string materialName;
    Table<float> floats;
    Table<glm::vec4> vectors;
    Table<std::shared_ptr<const FloatTexture>> textures;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
