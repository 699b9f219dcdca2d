#pragma once
// SimulatedAudioBackend: the default backend (headless runs and tests). It plays nothing but keeps every
// voice's time exactly: a voice plays for its clip's real length divided by its pitch.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class SimulatedAudioBackend : public AudioBackend {
public:
    AudioVoiceId Start(const AudioClip& clip, const VoiceSettings& settings) override;
    void Stop(AudioVoiceId voice) override;
    void SetPaused(AudioVoiceId voice, bool paused) override;
    void Apply(AudioVoiceId voice, const VoiceSettings& settings) override;
    bool IsActive(AudioVoiceId voice) const override { return Find(voice) != nullptr; }
    bool IsPaused(AudioVoiceId voice) const override;
    float Position(AudioVoiceId voice) const override;
    void SetAllPaused(bool paused) override { allPaused = paused; }
    int ActiveVoiceCount() const override { return activeCount; }
    void Advance(float seconds) override;

    // The settings a voice plays with (tests read the volume and pitch actually applied).
    const VoiceSettings* Settings(AudioVoiceId voice) const;
    // Slot of a voice id, for a backend that maps voices to its own channels; voice ids of one slot differ.
    static std::uint32_t SlotOf(AudioVoiceId voice) { return static_cast<std::uint32_t>(voice & 0xFFFFFFFFu); }
    // Called with the slot of every voice that ends by itself during Advance.
    void SetEndedCallback(void (*callback)(void* user, std::uint32_t slot), void* user) {
        endedCallback = callback;
        endedUser = user;
    }

private:
    struct Voice {
        std::uint32_t generation = 0;
        bool active = false;
        bool paused = false;
        double length = 0;
        double position = 0;
        VoiceSettings settings;
    };
    Voice* Find(AudioVoiceId voice);
    const Voice* Find(AudioVoiceId voice) const;
    void Free(std::uint32_t slot);

    std::vector<Voice> voices;
    std::vector<std::uint32_t> freeSlots;
    int activeCount = 0;
    bool allPaused = false;
    void (*endedCallback)(void*, std::uint32_t) = nullptr;
    void* endedUser = nullptr;
};

}  // namespace Engine
