/*
 * Keeps a material's named values in three separate tables, for floats, vectors and textures, and
 * hands them to the shader's pass when drawing. The setters and getters share one exact-name
 * lookup. Draw passes the material itself to the pass, so values must be set before it for the
 * pass to see them.
 */
#include "Trellis/ScratchAndPaint/ShaderMaterial.h"

#include <algorithm>

namespace Marlow::Trellis::ScratchAndPaint {

namespace {

// Linear search for an exact, case-sensitive name; returns the table's end when it is absent.
template <typename T>
auto FindIn(T& table, std::string_view name) {
    return std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.first == name; });
}

// Overwrites an existing entry or appends a new one, so a name occurs once per table. The same
// name may still stand in several tables.
template <typename T, typename V>
void PutIn(T& table, std::string_view name, V value) {
    auto it = FindIn(table, name);
    if (it != table.end())
        it->second = std::move(value);
    else
        table.emplace_back(std::string(name), std::move(value));
}

}  // namespace

ShaderMaterial::ShaderMaterial(std::shared_ptr<const Shader> shader, std::string name)
    : shaderOf(std::move(shader)), materialName(std::move(name)) {}

// A texture slot set to null keeps its entry, so this still returns true for it while GetTexture
// returns null.
bool ShaderMaterial::HasProperty(std::string_view name) const {
    return FindIn(floats, name) != floats.end() || FindIn(vectors, name) != vectors.end() ||
           FindIn(textures, name) != textures.end();
}

void ShaderMaterial::SetFloat(std::string_view name, float value) { PutIn(floats, name, value); }

float ShaderMaterial::GetFloat(std::string_view name, float fallback) const {
    auto it = FindIn(floats, name);
    return it == floats.end() ? fallback : it->second;
}

void ShaderMaterial::SetVector(std::string_view name, const glm::vec4& value) { PutIn(vectors, name, value); }

glm::vec4 ShaderMaterial::GetVector(std::string_view name, const glm::vec4& fallback) const {
    auto it = FindIn(vectors, name);
    return it == vectors.end() ? fallback : it->second;
}

void ShaderMaterial::SetTexture(std::string_view name, std::shared_ptr<const FloatTexture> texture) {
    PutIn(textures, name, std::move(texture));
}

const FloatTexture* ShaderMaterial::GetTexture(std::string_view name) const {
    auto it = FindIn(textures, name);
    // A texture without texels counts as none, so a non-null result has texels to read. The
    // pointer is borrowed from the slot.
    return it == textures.end() || !it->second || it->second->Texels().empty() ? nullptr : it->second.get();
}

void ShaderMaterial::Draw(FloatTexture& target, const TexelRect& region) const {
    if (!shaderOf || !shaderOf->pass) return;
    // Clipping comes first, so the pass gets only texels inside the target, and a region wholly
    // outside it runs no pass.
    const TexelRect r = region.Intersect(target.Bounds());
    if (!r.Empty()) shaderOf->pass(*this, target, r);
}

}  // namespace Marlow::Trellis::ScratchAndPaint
