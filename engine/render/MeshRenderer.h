#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its entity with its material's main texture and
// colour (white without a texture).
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() : Renderer(Kind::Mesh) {}
    // The mesh drawn: the MeshFilter's on this entity, or null.
    const Mesh* mesh() const;
};

}  // namespace Engine
