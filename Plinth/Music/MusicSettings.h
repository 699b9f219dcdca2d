#pragma once
// MusicSettings: the background music clip and its volume, loaded from "MusicSettings".
//   {"type": "MusicSettings", "audioClip": "audio/Music.wav", "masterVolume": 0.6}
#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth::Music {

class MusicSettings : public SettingsAsset<MusicSettings> {
public:
    const Engine::Ref<Engine::AudioClip>& AudioClip() const { return audioClip; }
    float MasterVolume() const { return masterVolume; }

    Engine::Ref<Engine::AudioClip> audioClip;
    float masterVolume = 1.0f;

    void Read(const Engine::JsonReader& json) override {
        json.Get("audioClip", audioClip);
        json.Get("masterVolume", masterVolume);
    }
};

}  // namespace Marlow::Plinth::Music
