#pragma once
// SFXSettings: the size of the sound-effect channel pool and the master volume, loaded from "SFXSettings".
#include "engine/assets/JsonReader.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth::SFX {

class SFXSettings : public SettingsAsset<SFXSettings> {
public:
    int SoundChannelCount() const { return soundChannelCount; }
    float MasterVolume() const { return masterVolume; }

    int soundChannelCount = 10;
    float masterVolume = 1.0f;

    void Read(const Engine::JsonReader& json) override {
        json.Get("soundChannelCount", soundChannelCount);
        json.Get("masterVolume", masterVolume);
    }
};

}  // namespace Marlow::Plinth::SFX
