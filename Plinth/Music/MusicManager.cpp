/*
 * Sets up a looping audio source from the music settings, then plays or pauses it on request.
 * Awake must have run on the singleton instance before SetEnabled, which relies on the source
 * found or added there.
 */
#include "Plinth/Music/MusicManager.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "Plinth/Music/MusicSettings.h"

namespace Marlow::Plinth::Music {

void MusicManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate instance leaves here with audioSource unset, so SetEnabled on it throws.
    if (!IsSingletonInstance()) return;
    audioSource = GetComponent<Engine::AudioSource>();
    if (!audioSource) audioSource = GetEntity()->AddComponent<Engine::AudioSource>();
    audioSource->playOnAwake = false;

    const MusicSettings& settings = MusicSettings::RequireGlobalInstance();
    if (!settings.AudioClip())
        Engine::Log::Warning("MusicSettings::AudioClip is null. Set it if you want to hear some music", this);
    // As near to zero as makes no sound.
    if (std::abs(settings.MasterVolume()) < 1e-6f)
        Engine::Log::Warning("MusicSettings::MasterVolume is 0. If you are not hearing any music, this is why!", this);
    audioSource->clip = settings.AudioClip();
    audioSource->volume = settings.MasterVolume();
    audioSource->loop = true;
}

void MusicManager::SetEnabled(bool enabled) {
    if (!audioSource) throw Engine::MissingReferenceError("MusicManager has no audio source.");
    if (!enabled) {
        audioSource->Pause();
        return;
    }
    // Resumed where it was when paused mid-play; started otherwise (music off at start-up never played).
    if (audioSource->isPaused()) audioSource->UnPause();
    // Tested after UnPause, so a resumed source is not started again. Enabling music that already
    // plays changes nothing.
    if (!audioSource->isPlaying()) audioSource->Play();
}

}  // namespace Marlow::Plinth::Music
