/*
 * Looks the mesh up through the MeshFilter on every call, caching nothing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Entity.h"

namespace Engine {

const Mesh* MeshRenderer::mesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

}  // namespace Engine
