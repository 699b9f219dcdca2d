/*
 * Shows a layer through an 8-bit copy of it. SetLayer builds the image, texture and sprite in
 * full; after that LateUpdate takes the layer's changed region and Refresh converts just that
 * part.
 */
#include "Trellis/ScratchAndPaint/LayerTextureView.h"

#include <algorithm>

namespace Marlow::Trellis::ScratchAndPaint {

void LayerTextureView::SetLayer(LayerTexture* source) {
    layer.Reset(source);
    if (!Target) Target.Reset(GetComponent<Engine::SpriteRenderer>());
    if (!source) {
        if (Target) Target->sprite.Reset();
        return;
    }
    const int size = source->size();
    pixels.width = pixels.height = size;
    pixels.rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    source->Texels().WriteTo(pixels, source->Texels().Bounds());
    // The full copy above already holds the pending changes; left in place, they would be
    // converted again at the next LateUpdate.
    source->TakeChangedRegion();
    texture = std::make_unique<Engine::Texture>(source->GetName() + " View", pixels);
    // The last argument is pixels per unit: a 512-texel layer with a WorldSize of 2 gets 256. The
    // lower limit keeps a zero WorldSize from dividing by zero.
    sprite = Engine::Sprite::Create(Engine::Ref<Engine::Texture>(texture.get()),
                                    Engine::Rect{0.0f, 0.0f, static_cast<float>(size), static_cast<float>(size)},
                                    {0.5f, 0.5f}, static_cast<float>(size) / std::max(WorldSize, 1e-4f));
    if (Target) Target->sprite.Reset(sprite.get());
}

void LayerTextureView::LateUpdate() {
    LayerTexture* source = layer.Get();
    if (!source || !texture) return;
    const TexelRect changed = source->TakeChangedRegion();
    if (!changed.Empty()) Refresh(changed);
}

void LayerTextureView::Refresh(const TexelRect& region) {
    layer->Texels().WriteTo(pixels, region);
    // Only the conversion is limited to the region; SetPixels is given the whole image.
    texture->SetPixels(pixels);
}

void LayerTextureView::OnDestroy() {
    // The sprite is owned here and freed with this component, so the renderer lets go of it first.
    if (Target) Target->sprite.Reset();
}

}  // namespace Marlow::Trellis::ScratchAndPaint
