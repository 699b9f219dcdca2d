#pragma once
// MeshFilter: holds the mesh that the MeshRenderer beside it draws. Meshes are the physics library's
// (shared and immutable once handed out), so a renderer and a mesh collider can use one mesh.
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/Mesh.h"

namespace Engine {

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}
    std::shared_ptr<const Mesh> mesh;
};

// A quad in the x/y plane centred at the origin, facing -z (towards a camera at the default pose).
std::shared_ptr<Mesh> MakeQuadMesh(float width = 1.0f, float height = 1.0f);
// Face normals averaged at shared vertices.
void RecalculateNormals(Mesh& mesh);

}  // namespace Engine
