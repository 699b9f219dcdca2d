/*
 * Keeps a layer's texels together with a record of what was written: Edit grows one pending
 * rectangle and raises the version, and TakeChangedRegion hands that rectangle over and empties
 * it.
 */
#include "Trellis/ScratchAndPaint/LayerTexture.h"

#include <algorithm>

namespace Marlow::Trellis::ScratchAndPaint {

LayerTexture::LayerTexture(std::string name, int size)
    : Engine::Object(std::move(name)), texels(std::make_shared<FloatTexture>(std::max(1, size), std::max(1, size))) {}

FloatTexture& LayerTexture::Edit(const TexelRect& region) {
    const TexelRect r = region.Intersect(texels->Bounds());
    if (!r.Empty()) {
        // The union is a bounding box, so small dabs in two opposite corners mark the whole layer.
        changed = changed.Union(r);
        ++changes;
    }
    return *texels;
}

void LayerTexture::CopyFrom(const LayerTexture& other) {
    if (&other == this) return;
    *texels = *other.texels;
    // The assignment above replaces the contents of the shared texture, not the pointer, so
    // holders of SharedTexels see the copy. Edit is called only to mark everything changed.
    Edit(texels->Bounds());
}

TexelRect LayerTexture::TakeChangedRegion() {
    const TexelRect r = changed;
    changed = {};
    return r;
}

}  // namespace Marlow::Trellis::ScratchAndPaint
