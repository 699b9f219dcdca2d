#pragma once
// SkinnedMeshRenderer: draws a SkinnedMesh as its bones place it. Material i draws sub-mesh i; a
// sub-mesh without a material is not drawn (with no materials at all, every sub-mesh draws white).
//
//   auto* skin = entity->AddComponent<Engine::SkinnedMeshRenderer>();
//   skin->SetSharedMesh(mesh);                  // bind poses and weights
//   skin->bones = {hips, spine, head};          // bone i goes with bind pose i
//   skin->rootBone = hips;
//   skin->SetSharedMaterials({skinMaterial, shirtMaterial});
//
// Skinning runs on the CPU when the frame is drawn: each bone's matrix is worked out (this renderer's
// world-to-local, times the bone's local-to-world, times its bind pose) and the vertices are blended from
// them, into this renderer's local space, so the frame builder draws them like any mesh. When no bone
// and not the renderer moved since the last skinning the vertices are reused. The buffers are kept, so
// a steady frame allocates nothing.
//
// A bone that is null or destroyed holds its vertices where the mesh has them. Bones that do not match
// the bind poses in number draw nothing, with one warning.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMesh.h"

namespace Engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer() : Renderer(Kind::SkinnedMesh) {}

    // The bone the skeleton hangs from (bounds and tools; skinning reads `bones`).
    Ref<Transform> rootBone;
    // Bone i moves the vertices weighted to bind pose i.
    std::vector<Ref<Transform>> bones;

    const std::shared_ptr<const SkinnedMesh>& sharedMesh() const { return mesh; }
    // Checks the mesh first: a faulty one throws ArgumentError naming it and the fault, and the renderer
    // keeps the mesh it had.
    void SetSharedMesh(std::shared_ptr<const SkinnedMesh> value);

    // The vertices as the bones place them now, in this renderer's local space (empty without a mesh or
    // when the bones do not match it). Skins now if anything moved.
    const std::vector<glm::vec3>& SkinnedVertices();
    // How many times the vertices were blended (the rest of the calls reused them).
    int skinCount() const { return skinnings; }

private:
    // Fills `next` with this frame's bone matrices; false when the bones do not fit the mesh.
    bool ComputeSkinMatrices();
    void Skin();

    std::shared_ptr<const SkinnedMesh> mesh;
    std::vector<glm::mat4> skinMatrices;  // those the vertices were blended with
    std::vector<glm::mat4> next;
    std::vector<glm::vec3> skinned;
    bool stale = true;  // `skinned` does not belong to the mesh and matrices as they are
    int skinnings = 0;
    bool warnedMismatch = false;
};

}  // namespace Engine
