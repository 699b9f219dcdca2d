#pragma once
// SFXManager: plays every short sound effect on a fixed pool of audio channels (child entities
// "Sound Channel 1" ... "Sound Channel N", N = SFXSettings' channel count), with each sound's random
// variation of volume and pitch. A gameplay setting ("SFXManager"): while it is off, or before the
// gameplay-settings manager has started, PlaySFX plays nothing; switching it off stops every channel.
//
// A channel is busy exactly while its source plays; when all are busy a new sound is dropped with an
// error, never queued and never stealing a channel.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "Plinth/GameplaySettings/IGameplaySettings.h"
#include "Plinth/SFX/SFXClip.h"
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::SFX {

class SFXManager : public SingletonBehaviour<SFXManager>, public GameplaySettings::IGameplaySettings {
public:
    // Plays sfx on a free channel, or on audioSource when one is given (which is left alone while it plays).
    void PlaySFX(const Engine::Ref<SFXClip>& sfx, Engine::AudioSource* audioSource = nullptr);

    // Stops the first channel playing that clip; others playing it go on.
    void Stop(const Engine::Ref<SFXClip>& sfxClip);
    void Stop(const Engine::Ref<Engine::AudioClip>& sound);
    // Whether any channel plays that clip; false for no SFXClip.
    bool IsPlaying(const Engine::Ref<SFXClip>& sfxClip) const;
    bool IsPlaying(const Engine::Ref<Engine::AudioClip>& sound) const;

    // On: sounds become playable again. Off: every channel stops (dedicated sources go on).
    void SetEnabled(bool enabled) override;

    const std::vector<Engine::Ref<Engine::AudioSource>>& SoundChannels() const { return soundChannels; }

protected:
    void Awake() override;

private:
    Engine::AudioSource* FindPlaying(const Engine::Ref<Engine::AudioClip>& sound) const;

    std::vector<Engine::Ref<Engine::AudioSource>> soundChannels;
};

}  // namespace Marlow::Plinth::SFX
