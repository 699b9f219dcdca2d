#pragma once
// Layers: every entity is on one of 32 layers (Entity::layer()); a layer mask has bit n set for layer n.
namespace Engine {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
}  // namespace Layers

namespace LayerMasks {
inline constexpr int Everything = ~0;
inline constexpr int Nothing = 0;
// What ray casts use when no mask is given: every layer but "Ignore Raycast".
inline constexpr int DefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);
}  // namespace LayerMasks

// True when the mask holds the layer; layers are taken modulo 32.
inline bool MaskHasLayer(int layerMask, int layer) {
    return ((static_cast<unsigned>(layerMask) >> (static_cast<unsigned>(layer) & 31u)) & 1u) != 0;
}

}  // namespace Engine
