#pragma once
// MixerAudioBackend: plays voices through SDL2_mixer. Each voice gets a mixer channel (more are allocated
// when all are busy); each clip file is decoded once into a cached Mix_Chunk. A pitch other than 1 plays a
// resampled copy of the chunk made for that voice (16-bit output only; other output formats play at pitch 1).
// A pitch or loop change on a playing voice reaches its clock but not the sound already queued.
// Time is kept by the same clock as the simulated backend, so isPlaying reads the same with sound or without;
// when that clock ends a voice, its channel is halted.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/SimulatedAudioBackend.h"

namespace Engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; check IsOpen() (the reason is logged when it fails).
    MixerAudioBackend();
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool IsOpen() const { return open; }

    AudioVoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(AudioVoiceId voice) override;
    void SetPaused(AudioVoiceId voice, bool paused) override;
    void Apply(AudioVoiceId voice, const VoiceSettings& settings) override;
    bool IsActive(AudioVoiceId voice) const override { return clock.IsActive(voice); }
    bool IsPaused(AudioVoiceId voice) const override { return clock.IsPaused(voice); }
    float Position(AudioVoiceId voice) const override { return clock.Position(voice); }
    void SetAllPaused(bool paused) override;
    int ActiveVoiceCount() const override { return clock.ActiveVoiceCount(); }
    void Advance(float seconds) override { clock.Advance(seconds); }

private:
    struct Slot {
        int channel = -1;
        Mix_Chunk* resampled = nullptr;  // owned; null when the cached chunk plays
    };
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    Mix_Chunk* Resample(const Mix_Chunk& chunk, float pitch) const;
    void Release(std::uint32_t slot);
    // The mixer channel the slot plays on, or -1: a channel that finished early may already play another voice.
    int ChannelOf(std::uint32_t slot) const;
    static void OnEnded(void* self, std::uint32_t slot);
    static int ToMixerVolume(float volume);

    SimulatedAudioBackend clock;
    std::vector<Slot> slots;
    std::vector<int> channelOwner;  // slot playing on each mixer channel, -1 for none
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // by file path
    int channelCount = 0;
    int outputFormat = 0;
    int outputChannels = 0;
    bool open = false;
};

}  // namespace Engine
