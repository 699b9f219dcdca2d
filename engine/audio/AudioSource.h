#pragma once
// AudioSource: plays audio clips on its entity.
//
//   auto* source = entity->AddComponent<Engine::AudioSource>();
//   source->clip = Engine::Resources::Load<Engine::AudioClip>("audio/TileTap.wav");
//   source->volume = 0.8f;
//   source->Play();
//
// The fields may change while it plays; volume, pitch, mute and loop reach the voice at the frame's late
// update. isPlaying() is true from Play() until the clip has played its length divided by pitch (never, for
// a looping clip, until Stop), and false while paused. Pause holds what plays; on a source that plays
// nothing it does nothing, so isPaused() is true only for a source paused mid-play. PlayOneShot plays a
// clip beside the main one, which Stop and Pause also reach. A source that is disabled, deactivated or destroyed stops; one with
// playOnAwake set and a clip plays each time it is enabled.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource();

    Ref<AudioClip> clip;
    float volume = 1;    // 0..1
    float pitch = 1;     // playback speed; below 0 counts as 0 (holds still)
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;   // plays on, silently

    // Plays clip from its start (a clip already playing restarts). Nothing without a clip.
    void Play();
    // Plays another clip once at volume × volumeScale, beside whatever plays; clip and isPlaying's main
    // voice are untouched. Nothing for a null clip.
    void PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    void Stop();

    bool isPlaying() const;
    bool isPaused() const { return paused; }
    // Seconds into the main clip (0 when it does not play).
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct OneShot {
        AudioVoiceId voice;
        float volumeScale;
    };
    VoiceSettings SettingsFor(float volumeScale, bool looping) const;
    // The backend while our voices belong to it; null otherwise (voices of a replaced backend are gone).
    AudioBackend* LiveBackend() const;
    AudioBackend& StartingBackend();

    AudioVoiceId voice = 0;
    std::vector<OneShot> oneShots;
    unsigned backendSerial = 0;
    bool paused = false;
    VoiceSettings applied;  // what the main voice got last
};

}  // namespace Engine
