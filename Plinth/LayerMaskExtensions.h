#pragma once
// Layer masks: bit n set for layer n of 32.
namespace Marlow::Plinth::LayerMaskExtensions {

// Layers are taken modulo 32, as a shift count is (layer 32 is layer 0, layer -1 is layer 31).
inline bool HasLayer(int layerMask, int layer) {
    return ((static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

}  // namespace Marlow::Plinth::LayerMaskExtensions
