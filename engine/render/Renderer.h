#pragma once
// Renderer: base of every component that draws in the world (sprites, meshes, skinned meshes, particles).
//
// Materials are shared (shared_ptr). GetMaterial() replaces them with this renderer's own copies on
// first use; afterwards sharedMaterial() returns those copies too, as the instance is what draws.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

class Renderer : public Component {
public:
    // What the frame builder draws it as.
    enum class Kind { Sprite, Mesh, SkinnedMesh, Particles };
    explicit Renderer(Kind kind) : kind(kind) {}
    const Kind kind;

    int sortingOrder = 0;

    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials.front().get(); }
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);

    // This renderer's own material, copied from the shared one (or a default one) on first call.
    Material* GetMaterial();
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // Makes the given material this renderer's own (not copied).
    void SetMaterial(std::shared_ptr<Material> material);
    // Makes the given materials this renderer's own (not copied).
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);
    bool HasMaterialInstance() const { return ownsInstances; }

    // The layer bit of this renderer's entity.
    int layerMask() const;

    // A subclass that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;

protected:
    // The material a renderer of this kind uses when none is given.
    virtual std::shared_ptr<Material> MakeDefaultMaterial() const;

private:
    std::vector<std::shared_ptr<Material>> materials;
    bool ownsInstances = false;
};

}  // namespace Engine
