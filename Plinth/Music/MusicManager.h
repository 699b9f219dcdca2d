#pragma once
// MusicManager: loops the background music (MusicSettings) on the audio source of its entity, which is
// added with it. A gameplay setting ("MusicManager"): on plays the music, off pauses it. The music does
// not start when the manager is created; it starts when the gameplay-settings manager applies the stored
// state at its start.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "Plinth/GameplaySettings/IGameplaySettings.h"
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::Music {

class MusicManager : public SingletonBehaviour<MusicManager>, public GameplaySettings::IGameplaySettings {
public:
    void SetEnabled(bool enabled) override;

    Engine::AudioSource* Source() const { return audioSource.Get(); }

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::AudioSource> audioSource;
};

}  // namespace Marlow::Plinth::Music
