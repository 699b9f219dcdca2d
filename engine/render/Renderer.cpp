/*
 * Keeps a renderer's materials and lists the renderer in RenderWorld while it is enabled.
 * ownsInstances tells whether the material list is shared or private: the shared setters clear it,
 * the other setters set it, and GetMaterials clones the list once while it is clear.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Entity.h"
#include "engine/render/RenderWorld.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    materials.clear();
    if (material) materials.push_back(std::move(material));
    ownsInstances = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    ownsInstances = false;
}

Material* Renderer::GetMaterial() {
    // GetMaterials does any cloning before front() is read. The list can still be empty, after
    // SetMaterial(nullptr) for instance.
    return GetMaterials().empty() ? nullptr : materials.front().get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    if (!ownsInstances) {
        if (materials.empty()) materials.push_back(MakeDefaultMaterial());
        // Null entries stay null, so the other materials keep their indices.
        for (auto& m : materials)
            if (m) m = m->Clone();
        ownsInstances = true;
    }
    return materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    materials.clear();
    if (material) materials.push_back(std::move(material));
    ownsInstances = true;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials = std::move(list);
    ownsInstances = true;
}

std::shared_ptr<Material> Renderer::MakeDefaultMaterial() const { return std::make_shared<Material>("Default"); }

// The mask keeps the shift within 0 to 31: layer 3 gives 8, layer 33 wraps to 2. Without an entity
// the result is layer 0's bit.
int Renderer::layerMask() const { return GetEntity() ? 1 << (GetEntity()->layer() & 31) : 1; }

void Renderer::OnEnable() { RenderWorld::Of().renderers.push_back(this); }
void Renderer::OnDisable() { RenderWorld::Remove(RenderWorld::Of().renderers, static_cast<Renderer*>(this)); }

}  // namespace Engine
