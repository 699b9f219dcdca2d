/*
 * Checks a skinned mesh before a renderer takes it, and works out bind poses from bones as they
 * stand. Validate runs its checks in an order that lets later ones index what earlier ones proved,
 * and skinning then reads weights and bone indices without checking them again. The matrices from
 * BindPosesOf are the ones the renderer later multiplies by the bones' new placement.
 */
#include "engine/render/SkinnedMesh.h"

#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool Finite(const glm::mat4& m) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (!std::isfinite(m[c][r])) return false;
    return true;
}

}  // namespace

// The index must be below subMeshCount(); it is not checked here. With no sub-meshes listed it is
// ignored, and the range counts indices, not triangles: 4 triangles give an indexCount of 12.
SubMesh SkinnedMesh::GetSubMesh(int index) const {
    if (!subMeshes.empty()) return subMeshes[static_cast<std::size_t>(index)];
    return SubMesh{0, static_cast<int>(mesh.triangles.size()), 0, static_cast<int>(mesh.vertices.size())};
}

void SkinnedMesh::Validate() const {
    auto fail = [this](const std::string& problem) {
        throw ArgumentError("mesh", "Skinned mesh '" + name + "': " + problem + ".");
    };
    const std::size_t vertexCount = mesh.vertices.size();
    const int bones = static_cast<int>(bindPoses.size());
    if (boneWeights.size() != vertexCount)
        fail("it has " + std::to_string(vertexCount) + " vertices but " + std::to_string(boneWeights.size()) +
             " bone weights; every vertex needs one");
    if (!mesh.uv.empty() && mesh.uv.size() != vertexCount)
        fail("it has " + std::to_string(mesh.uv.size()) + " texture coordinates for " + std::to_string(vertexCount) +
             " vertices");
    if (mesh.triangles.size() % 3 != 0) fail("its triangle list does not hold whole triangles");
    for (std::size_t v = 0; v < vertexCount; ++v)
        if (!Finite(mesh.vertices[v])) fail("vertex " + std::to_string(v) + " is not a finite position");
    for (int b = 0; b < bones; ++b)
        if (!Finite(bindPoses[static_cast<std::size_t>(b)]))
            fail("the bind pose of bone " + std::to_string(b) + " is not finite");
    for (std::size_t v = 0; v < vertexCount; ++v) {
        const BoneWeight& w = boneWeights[v];
        float sum = 0.0f;
        for (int k = 0; k < BoneWeight::MaxBones; ++k) {
            const float weight = w.weight[static_cast<std::size_t>(k)];
            if (!std::isfinite(weight) || weight < 0.0f)
                fail("vertex " + std::to_string(v) + " has a weight that is negative or not finite");
            // An empty slot may hold any bone index: skinning skips zero weights too, so that
            // index is never used.
            if (weight == 0.0f) continue;
            const int bone = w.boneIndex[static_cast<std::size_t>(k)];
            if (bone < 0 || bone >= bones)
                fail("vertex " + std::to_string(v) + " weighs bone " + std::to_string(bone) + " but there are " +
                     std::to_string(bones) + " bind poses");
            sum += weight;
        }
        // The weights need not add up to 1, because skinning divides by their total: 2 and 2 blend
        // like 0.5 and 0.5. A total of zero would make that a division by zero.
        if (!(sum > 0.0f)) fail("vertex " + std::to_string(v) + " weighs no bone");
    }
    const int indexTotal = static_cast<int>(mesh.triangles.size());
    for (int s = 0; s < subMeshCount(); ++s) {
        const SubMesh sub = GetSubMesh(s);
        const std::string which = "sub-mesh " + std::to_string(s);
        // Subtracting the count, already known not to be negative, avoids the int overflow that
        // firstIndex + indexCount could cause. With 12 indices, a start of 6 and a count of 9
        // fail, as 6 > 3.
        if (sub.firstIndex < 0 || sub.indexCount < 0 || sub.indexCount % 3 != 0 || sub.firstIndex % 3 != 0 ||
            sub.firstIndex > indexTotal - sub.indexCount)
            fail(which + " does not cover whole triangles of the mesh");
        if (sub.firstVertex < 0 || sub.vertexCount < 0 ||
            sub.firstVertex > static_cast<int>(vertexCount) - sub.vertexCount)
            fail(which + " reaches beyond the mesh's vertices");
        for (int i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i) {
            const int vertex = mesh.triangles[static_cast<std::size_t>(i)];
            if (vertex < sub.firstVertex || vertex >= sub.firstVertex + sub.vertexCount)
                fail(which + " uses vertex " + std::to_string(vertex) + ", outside its vertices");
        }
    }
}

std::vector<glm::mat4> SkinnedMesh::BindPosesOf(const std::vector<Transform*>& bones, const Transform& meshSpace) {
    std::vector<glm::mat4> poses;
    poses.reserve(bones.size());
    const glm::mat4 meshToWorld = meshSpace.localToWorldMatrix();
    // A null bone still gets an entry, so pose i stays with bone i. With the mesh at x = 2 and a
    // bone at x = 5, unrotated and unscaled, the pose shifts by -3: a vertex at 4 in the mesh is
    // at 1 for the bone.
    for (const Transform* bone : bones)
        poses.push_back(bone ? bone->worldToLocalMatrix() * meshToWorld : glm::mat4(1.0f));
    return poses;
}

}  // namespace Engine
