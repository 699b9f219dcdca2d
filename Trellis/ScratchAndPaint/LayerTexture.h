#pragma once
// LayerTexture: a square paint layer (the checkpoint, the paint layer or the stencil layer of a
// BrushTool): float texels that brushes draw into, with a version that changes on every write and the
// region written since the texture's view last took it, so the picture on screen is refreshed cheaply.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "Trellis/ScratchAndPaint/FloatTexture.h"

namespace Marlow::Trellis::ScratchAndPaint {

class LayerTexture : public Engine::Object {
public:
    LayerTexture(std::string name, int size);

    int size() const { return texels->width(); }
    const FloatTexture& Texels() const { return *texels; }
    // Shared with the brush materials that read this layer (as "_Canvas"), so a material never reads
    // freed texels.
    const std::shared_ptr<FloatTexture>& SharedTexels() const { return texels; }

    // Writes go through here: the region of texels about to change is noted.
    FloatTexture& Edit(const TexelRect& region);
    void CopyFrom(const LayerTexture& other);

    std::uint32_t version() const { return changes; }
    // The region changed since the last call (empty when nothing changed), and forgets it.
    TexelRect TakeChangedRegion();

private:
    std::shared_ptr<FloatTexture> texels;
    TexelRect changed;
    std::uint32_t changes = 0;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
