#pragma once
// SFXClip: a sound effect: an audio clip with its volume and pitch, each with a random variation drawn at
// every play, and whether it loops. Loaded from a JSON data asset:
//   {"type": "SFXClip", "Clip": "audio/TileTap.wav", "Volume": 1, "PitchVariation": 0.05}
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace Marlow::Plinth::SFX {

class SFXClip : public Engine::DataAsset {
public:
    Engine::Ref<Engine::AudioClip> Clip;
    float Volume = 1.0f;           // 0..1
    float VolumeVariation = 0.0f;  // 0..0.2, either way
    float Pitch = 1.0f;            // 0..2
    float PitchVariation = 0.0f;   // 0..0.2, either way
    bool Loop = false;

    void Read(const Engine::JsonReader& json) override {
        json.Get("Clip", Clip);
        json.Get("Volume", Volume);
        json.Get("VolumeVariation", VolumeVariation);
        json.Get("Pitch", Pitch);
        json.Get("PitchVariation", PitchVariation);
        json.Get("Loop", Loop);
    }
};

}  // namespace Marlow::Plinth::SFX
