/*
 * Keeps a material's named properties in tables of name and value pairs searched from the front,
 * and routes the two built-in names to plain fields before a table is touched. Setters replace or
 * append through Put; getters fall back to a default when Find returns null. Pass switches are a
 * list of the passes turned off, with a cached flag for the main one.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr std::string_view MainTex = "_MainTex";
constexpr std::string_view ColorName = "_Color";
}  // namespace

Material::Material(std::string name, std::string shader) : Object(std::move(name)), shaderName(std::move(shader)) {}

// The suffix is added every time, so a clone of "Wood (Instance)" is named "Wood (Instance)
// (Instance)".
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(GetName() + " (Instance)", shaderName);
    copy->CopyPropertiesFromMaterial(*this);
    return copy;
}

// Fields are listed by hand: one added to the class must be added here too, or clones lose it.
// `mainPassOff` is derived from `disabledPasses`, so the two must be copied together.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    shaderName = other.shaderName;
    mainTexture = other.mainTexture;
    color = other.color;
    renderQueue = other.renderQueue;
    floats = other.floats;
    vectors = other.vectors;
    textures = other.textures;
    keywords = other.keywords;
    tags = other.tags;
    disabledPasses = other.disabledPasses;
    mainPassOff = other.mainPassOff;
}

// The pointer returned leads into the vector and is valid only until the table grows or loses an
// entry.
template <typename T>
T* Material::Find(Table<T>& table, std::string_view name) {
    for (auto& [key, value] : table)
        if (key == name) return &value;
    return nullptr;
}

template <typename T>
const T* Material::Find(const Table<T>& table, std::string_view name) {
    for (const auto& [key, value] : table)
        if (key == name) return &value;
    return nullptr;
}

// Looking for the name first keeps it unique within a table; the same name may still stand in
// another table.
template <typename T>
void Material::Put(Table<T>& table, std::string_view name, const T& value) {
    if (T* existing = Find(table, name))
        *existing = value;
    else
        table.emplace_back(std::string(name), value);
}

// The two built-in names count as present even if they were never set.
bool Material::HasProperty(std::string_view name) const {
    return name == MainTex || name == ColorName || Find(floats, name) || Find(vectors, name) || Find(textures, name);
}

void Material::SetFloat(std::string_view name, float value) { Put(floats, name, value); }

float Material::GetFloat(std::string_view name) const {
    const float* v = Find(floats, name);
    return v ? *v : 0.0f;
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == ColorName)
        color = value;
    else
        Put(vectors, name, value);
}

Color Material::GetColor(std::string_view name) const {
    if (name == ColorName) return color;
    const glm::vec4* v = Find(vectors, name);
    return v ? *v : Color(0, 0, 0, 0);
}

// Going through SetColor lets "_Color" reach the `color` field from the vector calls as well.
void Material::SetVector(std::string_view name, const glm::vec4& value) { SetColor(name, value); }
glm::vec4 Material::GetVector(std::string_view name) const { return GetColor(name); }

void Material::SetTexture(std::string_view name, const Ref<Texture>& value) {
    if (name == MainTex)
        mainTexture = value;
    else
        Put(textures, name, value);
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
    if (name == MainTex) return mainTexture;
    const Ref<Texture>* v = Find(textures, name);
    return v ? *v : Ref<Texture>();
}

void Material::EnableKeyword(std::string_view keyword) {
    // The check keeps each keyword in the list once, however often it is enabled.
    if (!IsKeywordEnabled(keyword)) keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords.erase(std::remove(keywords.begin(), keywords.end(), keyword), keywords.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    if (value.empty()) {
        tags.erase(std::remove_if(tags.begin(), tags.end(), [&](const auto& e) { return e.first == tag; }), tags.end());
        return;
    }
    // Put deduces its type from both the table and the value, so the view must become a
    // std::string before the call.
    Put(tags, tag, std::string(value));
}

std::string Material::GetTag(std::string_view tag, std::string_view defaultValue) const {
    const std::string* v = Find(tags, tag);
    return v ? *v : std::string(defaultValue);
}

void Material::SetShaderPassEnabled(std::string_view pass, bool enabled) {
    auto it = std::find(disabledPasses.begin(), disabledPasses.end(), pass);
    if (enabled && it != disabledPasses.end()) disabledPasses.erase(it);
    if (!enabled && it == disabledPasses.end()) disabledPasses.emplace_back(pass);
    // Recomputed on every call so that DrawsMainPass can answer without searching the list.
    mainPassOff = !GetShaderPassEnabled(MainPass);
}

bool Material::GetShaderPassEnabled(std::string_view pass) const {
    return std::find(disabledPasses.begin(), disabledPasses.end(), pass) == disabledPasses.end();
}

}  // namespace Engine
