#pragma once
// ScratchAndPaintSettings: the size of the paint layers and the timing of the 3D props' preview and
// reveal. Loaded from "ScratchAndPaintSettings".
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::ScratchAndPaint {

class ScratchAndPaintSettings : public Plinth::SettingsAsset<ScratchAndPaintSettings> {
public:
    // A layer is textureSize x textureSize texels of four floats (16 bytes each): 4096 is 256 MB a layer,
    // the most this accepts.
    static constexpr int MaxTextureSize = 4096;

    int textureSize = 1024;
    float minTelegraphOpacity = 0.2f;
    float maxTelegraphOpacity = 0.6f;
    float telegraphLoopTime = 1.0f;   // seconds, each half of the pulse
    float telegraphLoopDelay = 0.5f;  // seconds before each pulse
    float paintErrorRadius = 0.01f;   // world units
    float spawnSpeed = 1.0f;          // time factor of the reveal animation

    int TextureSize() const { return textureSize; }
    float MinTelegraphOpacity() const { return minTelegraphOpacity; }
    float MaxTelegraphOpacity() const { return maxTelegraphOpacity; }
    float TelegraphLoopTime() const { return telegraphLoopTime; }
    float TelegraphLoopDelay() const { return telegraphLoopDelay; }
    float PaintErrorRadius() const { return paintErrorRadius; }
    float SpawnSpeed() const { return spawnSpeed; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
