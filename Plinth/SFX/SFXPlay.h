#pragma once
// SFXPlay: the play-this-sound field other components embed (buttons, screens, the level controller).
// It plays sfxToPlay on SFXManager's channel pool, or on its own audioSource when useDefaultAudioSource is
// off and a source is set. No sfxToPlay means silence.
#include <string>

#include "engine/assets/JsonReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "Plinth/SFX/SFXClip.h"

namespace Marlow::Plinth::SFX {

struct SFXPlay {
    // Editor-side choice and editing of the sound; nothing reads them while the game runs.
    std::string sfxType;
    bool showSettings = false;
    bool editSettings = false;
    Engine::Ref<SFXClip> sfxBase;

    Engine::Ref<SFXClip> sfxToPlay;
    bool useDefaultAudioSource = true;
    // Set in code (a scene builder); not read from files.
    Engine::Ref<Engine::AudioSource> audioSource;

    void Play() const;
    // Stop and IsPlaying look at the manager's pool only.
    void Stop() const;
    bool IsPlaying() const;

    void Read(const Engine::JsonReader& json) {
        json.Get("sfxType", sfxType);
        json.Get("showSettings", showSettings);
        json.Get("editSettings", editSettings);
        json.Get("sfxBase", sfxBase);
        json.Get("sfxToPlay", sfxToPlay);
        json.Get("useDefaultAudioSource", useDefaultAudioSource);
    }
};

}  // namespace Marlow::Plinth::SFX
