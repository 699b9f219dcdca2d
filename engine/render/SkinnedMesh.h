#pragma once
// SkinnedMesh: a mesh that a skeleton deforms. It holds the geometry in its bind pose (in the space of
// the renderer that draws it), one bind pose per bone (the inverse of the bone's placement in that
// space when the mesh was bound), up to four weighted bones per vertex, and the sub-meshes: vertex and
// triangle ranges that the renderer's materials draw, material i drawing sub-mesh i.
//
//   auto mesh = std::make_shared<Engine::SkinnedMesh>();
//   mesh->name = "Arm";
//   mesh->mesh = ...;                                   // vertices, uv, triangles
//   mesh->bindPoses = Engine::SkinnedMesh::BindPosesOf(bones, renderer->GetTransform());
//   mesh->boneWeights = ...;                            // one per vertex
//   renderer->SetSharedMesh(std::move(mesh));           // checked here: a fault names the mesh
//
// Shared and immutable once handed to a renderer, like Mesh.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Mesh.h"

namespace Engine {

class Transform;

struct BoneWeight {
    static constexpr int MaxBones = 4;
    std::array<int, MaxBones> boneIndex{0, 0, 0, 0};
    std::array<float, MaxBones> weight{0.0f, 0.0f, 0.0f, 0.0f};

    // All of the vertex on one bone.
    static BoneWeight One(int bone) { return BoneWeight{{bone, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}}; }
    // Shared by two bones: `t` of it on b, the rest on a.
    static BoneWeight Blend(int a, int b, float t) { return BoneWeight{{a, b, 0, 0}, {1.0f - t, t, 0.0f, 0.0f}}; }
};

// Vertices [firstVertex, firstVertex + vertexCount) and the triangles of indices [firstIndex,
// firstIndex + indexCount), which use only those vertices.
struct SubMesh {
    int firstIndex = 0;
    int indexCount = 0;
    int firstVertex = 0;
    int vertexCount = 0;
};

struct SkinnedMesh {
    std::string name;
    Mesh mesh;                            // the bind pose
    std::vector<glm::mat4> bindPoses;     // per bone: the mesh's space to the bone's space at binding
    std::vector<BoneWeight> boneWeights;  // per vertex; weights are taken relative to their sum
    std::vector<SubMesh> subMeshes;       // empty: the whole mesh is one sub-mesh

    // The sub-meshes as drawn (the whole mesh when none are given).
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;

    // Throws ArgumentError naming the mesh and the first fault: a weight per vertex, bone indices within
    // the bind poses, finite non-negative weights that do not sum to zero, texture coordinates for none
    // or every vertex, whole triangles within their sub-mesh's vertices, finite positions and poses.
    void Validate() const;

    // Bind poses for these bones with the mesh in `meshSpace`'s local space, as they are placed now.
    static std::vector<glm::mat4> BindPosesOf(const std::vector<Transform*>& bones, const Transform& meshSpace);
};

}  // namespace Engine
