#pragma once
// Material: how a renderer draws: a main texture and colour, named float, colour, vector and texture
// properties, a render queue, shader keywords, tags and pass switches.
//
// Renderers share materials (shared_ptr). Renderer::GetMaterial() gives a renderer its own copy on first
// use, so changing it leaves the shared material and every other renderer untouched.
// "_MainTex" and "_Color" name mainTexture and color in the named-property calls.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace RenderQueue {
inline constexpr int Background = 1000;
inline constexpr int Geometry = 2000;
inline constexpr int AlphaTest = 2450;
inline constexpr int Transparent = 3000;
inline constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material : public Object {
public:
    explicit Material(std::string name = "Material", std::string shaderName = "Sprites/Default");

    // A copy named "<name> (Instance)", what a renderer's own material starts as.
    std::shared_ptr<Material> Clone() const;
    // Takes every property, keyword, tag and pass switch of another material (the name stays).
    void CopyPropertiesFromMaterial(const Material& other);

    std::string shaderName;
    Ref<Texture> mainTexture;
    Color color{1, 1, 1, 1};
    int renderQueue = RenderQueue::Transparent;

    bool HasProperty(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;  // 0 when unset
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;  // clear black when unset
    void SetVector(std::string_view name, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTexture(std::string_view name, const Ref<Texture>& value);
    Ref<Texture> GetTexture(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords; }

    void SetOverrideTag(std::string_view tag, std::string_view value);  // empty value removes it
    std::string GetTag(std::string_view tag, std::string_view defaultValue = {}) const;

    // Passes are on unless switched off. The drawn pass is MainPass; switching it off hides renderers
    // that use this material.
    static constexpr std::string_view MainPass = "Always";
    void SetShaderPassEnabled(std::string_view pass, bool enabled);
    bool GetShaderPassEnabled(std::string_view pass) const;
    bool DrawsMainPass() const { return !mainPassOff; }

private:
    template <typename T>
    using Table = std::vector<std::pair<std::string, T>>;
    template <typename T>
    static T* Find(Table<T>& table, std::string_view name);
    template <typename T>
    static const T* Find(const Table<T>& table, std::string_view name);
    template <typename T>
    static void Put(Table<T>& table, std::string_view name, const T& value);

    Table<float> floats;
    Table<glm::vec4> vectors;  // colours and vectors share a table, as they do in shaders
    Table<Ref<Texture>> textures;
    std::vector<std::string> keywords;
    Table<std::string> tags;
    std::vector<std::string> disabledPasses;
    bool mainPassOff = false;
};

}  // namespace Engine
