#pragma once
// AudioBackend: what plays the voices of audio sources. A voice is one playing clip, named by an id that is
// never 0 and never reused, so a stale id just reads as "not active".
//
// Both backends keep time the same way: a voice advances by the engine's unscaled frame time times its
// pitch and ends when it passes its clip's length (a looping voice wraps). So "is playing" means the same
// headless and with sound, and never depends on the audio thread.
#include <cstdint>

namespace Engine {

class AudioClip;

using AudioVoiceId = std::uint64_t;

struct VoiceSettings {
    float volume = 1;  // 0..1, already multiplied by the listener's volume
    float pitch = 1;   // playback speed; 0 holds the voice where it is
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts the clip from its start; 0 when it cannot play (an empty clip).
    virtual AudioVoiceId Start(const AudioClip& clip, const VoiceSettings& settings) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual void SetPaused(AudioVoiceId voice, bool paused) = 0;
    // Volume, pitch and looping of a voice that plays.
    virtual void Apply(AudioVoiceId voice, const VoiceSettings& settings) = 0;
    // Started and neither ended nor stopped; a paused voice is active.
    virtual bool IsActive(AudioVoiceId voice) const = 0;
    virtual bool IsPaused(AudioVoiceId voice) const = 0;
    // Seconds into the clip.
    virtual float Position(AudioVoiceId voice) const = 0;
    // Pauses everything (the listener's pause), without touching each voice's own pause.
    virtual void SetAllPaused(bool paused) = 0;
    virtual int ActiveVoiceCount() const = 0;
    // Moves time on; the audio system calls it once a frame with the unscaled frame time.
    virtual void Advance(float seconds) = 0;
};

}  // namespace Engine
