/*
 * Keeps time for voices without making sound. Voices live in reusable slots, and an id joins a
 * slot number with that slot's generation, so Find can refuse ids from an earlier use. Start takes
 * a slot, Advance moves the active unpaused voices on, and Free returns the slot after Stop or at
 * the clip's end. Only an end reached in Advance calls the ended callback.
 */
#include "engine/audio/SimulatedAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

AudioVoiceId SimulatedAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    // Refusing empty clips also guarantees a length above 0 for the fmod in Advance.
    if (clip.length() <= 0) return 0;
    std::uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(voices.size());
        voices.emplace_back();
    }
    Voice& v = voices[slot];
    // Raised on each reuse, so ids given out for this slot before no longer match.
    ++v.generation;
    v.active = true;
    v.paused = false;
    v.length = clip.length();
    v.position = 0;
    v.settings = settings;
    if (v.settings.pitch < 0) v.settings.pitch = 0;
    ++activeCount;
    // Generation 2 in slot 3 gives 2 * 2^32 + 3 = 8589934595.
    return (static_cast<AudioVoiceId>(v.generation) << 32) | slot;
}

SimulatedAudioBackend::Voice* SimulatedAudioBackend::Find(AudioVoiceId voice) {
    return const_cast<Voice*>(static_cast<const SimulatedAudioBackend*>(this)->Find(voice));
}

const SimulatedAudioBackend::Voice* SimulatedAudioBackend::Find(AudioVoiceId voice) const {
    if (voice == 0) return nullptr;
    std::uint32_t slot = SlotOf(voice);
    if (slot >= voices.size()) return nullptr;
    const Voice& v = voices[slot];
    return v.active && v.generation == static_cast<std::uint32_t>(voice >> 32) ? &v : nullptr;
}

// The caller must know the slot is active; freeing one twice would list it twice and hand it to
// two voices.
void SimulatedAudioBackend::Free(std::uint32_t slot) {
    voices[slot].active = false;
    freeSlots.push_back(slot);
    --activeCount;
}

void SimulatedAudioBackend::Stop(AudioVoiceId voice) {
    if (Find(voice)) Free(SlotOf(voice));
}

void SimulatedAudioBackend::SetPaused(AudioVoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void SimulatedAudioBackend::Apply(AudioVoiceId voice, const VoiceSettings& settings) {
    if (Voice* v = Find(voice)) {
        v->settings = settings;
        if (v->settings.pitch < 0) v->settings.pitch = 0;
    }
}

bool SimulatedAudioBackend::IsPaused(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    // The global pause is combined on reading and never written into the voice, so lifting it
    // leaves individually paused voices paused.
    return v && (v->paused || allPaused);
}

float SimulatedAudioBackend::Position(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

const VoiceSettings* SimulatedAudioBackend::Settings(AudioVoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? &v->settings : nullptr;
}

void SimulatedAudioBackend::Advance(float seconds) {
    if (allPaused || seconds <= 0) return;
    for (std::uint32_t slot = 0; slot < voices.size(); ++slot) {
        Voice& v = voices[slot];
        if (!v.active || v.paused) continue;
        v.position += static_cast<double>(seconds) * v.settings.pitch;
        if (v.position < v.length) continue;
        if (v.settings.loop) {
            // Keeps the overshoot so loops stay in time: a 2 second clip at 1.9 moved by 0.25
            // lands at 0.15, and a step longer than the clip wraps correctly too.
            v.position = std::fmod(v.position, v.length);
        } else {
            Free(slot);
            // The slot is already free at this point, so the callback gets the slot number and not
            // a voice id, which would no longer be found.
            if (endedCallback) endedCallback(endedUser, slot);
        }
    }
}

}  // namespace Engine
