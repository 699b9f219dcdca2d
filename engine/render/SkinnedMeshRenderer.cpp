/*
 * Blends a skinned mesh's vertices from its bones, and does so again only when the result could
 * differ. SkinnedVertices has ComputeSkinMatrices fill `next`, compares that with the matrices of
 * the last blend, and calls Skin on a difference or when `stale` is set.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<const SkinnedMesh> value) {
    if (value) value->Validate();
    mesh = std::move(value);
    // A new mesh can yield the same matrices as the old one, so comparing them would not reveal
    // the change.
    stale = true;
    warnedMismatch = false;
}

// Needs a mesh; SkinnedVertices tests for one first. The warning is armed again once the counts
// match or a mesh is set.
bool SkinnedMeshRenderer::ComputeSkinMatrices() {
    const std::size_t count = mesh->bindPoses.size();
    if (bones.size() != count) {
        if (!warnedMismatch)
            Log::Warning("Skinned mesh '" + mesh->name + "' has " + std::to_string(count) +
                             " bind poses but its renderer has " + std::to_string(bones.size()) +
                             " bones; it is not drawn.",
                         this);
        warnedMismatch = true;
        return false;
    }
    warnedMismatch = false;
    const glm::mat4 worldToLocal = GetTransform()->worldToLocalMatrix();
    next.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Transform* bone = bones[i].Get();
        // Applied right to left: mesh to bone, bone to world, world to renderer. With the renderer
        // at x = 2 and a bone bound at 5 now at 7, a vertex at 4 goes to 1, 8, then 6.
        next[i] = bone ? worldToLocal * bone->localToWorldMatrix() * mesh->bindPoses[i] : glm::mat4(1.0f);
    }
    return true;
}

const std::vector<glm::vec3>& SkinnedMeshRenderer::SkinnedVertices() {
    if (!mesh || !ComputeSkinMatrices()) {
        skinned.clear();
        // The vertices are gone, so matching matrices later must not pass the empty list off as
        // current.
        stale = true;
        return skinned;
    }
    if (stale || next != skinMatrices) {
        skinMatrices = next;  // a copy, so both buffers keep their room
        Skin();
        stale = false;
    }
    return skinned;
}

void SkinnedMeshRenderer::Skin() {
    const std::vector<glm::vec3>& rest = mesh->mesh.vertices;
    const std::size_t n = rest.size();
    skinned.resize(n);
    for (std::size_t v = 0; v < n; ++v) {
        const BoneWeight& w = mesh->boneWeights[v];
        const glm::vec4 p(rest[v], 1.0f);
        glm::vec3 sum(0.0f);
        float total = 0.0f;
        for (int k = 0; k < BoneWeight::MaxBones; ++k) {
            const float weight = w.weight[static_cast<std::size_t>(k)];
            if (weight == 0.0f) continue;
            sum += weight *
                   glm::vec3(skinMatrices[static_cast<std::size_t>(w.boneIndex[static_cast<std::size_t>(k)])] * p);
            total += weight;
        }
        // Validation guarantees a positive total.
        skinned[v] = sum / total;
    }
    ++skinnings;
}

}  // namespace Engine
