/*
 * Makes the sound for voices whose lifetime is decided by a SimulatedAudioBackend member. Start
 * takes an id from that clock, uses its slot number as an index into slots, and puts a cached or
 * resampled chunk on a mixer channel. slots and channelOwner refer to each other, and ChannelOf
 * accepts a pairing only when both agree, because a channel can run out before the clock does. A
 * voice ends through Stop or the clock's callback, and both lead to Release.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace Engine {

MixerAudioBackend::MixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio device, sound is off: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Audio: the mixer cannot open the audio device, sound is off: ") + Mix_GetError());
        // The destructor returns early when open is false, so the subsystem started above has to
        // be closed here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    outputFormat = format;
    channelCount = Mix_AllocateChannels(32);
    channelOwner.assign(channelCount, -1);
    open = true;
    // The clock keeps this raw pointer, so the backend must stay at one address; its copy
    // operations are deleted.
    clock.SetEndedCallback(&MixerAudioBackend::OnEnded, this);
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open) return;
    // The order matters: channels fall silent first, then resampled copies and cached chunks are
    // freed, and the device closes last.
    Mix_HaltChannel(-1);
    for (std::uint32_t i = 0; i < slots.size(); ++i) Release(i);
    for (auto& [path, chunk] : chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::ToMixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.8 becomes 102.4 and rounds to 102.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AudioClip& clip) {
    // A clip made in code has no file to decode; the null makes its voice silent.
    if (clip.FilePath().empty()) return nullptr;
    const std::string key = clip.FilePath().string();
    if (auto it = chunks.find(key); it != chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (!chunk) Log::Error("Audio: cannot decode '" + key + "': " + Mix_GetError());
    chunks.emplace(key, chunk);  // a failure is remembered too, so it is reported once
    return chunk;
}

// Linear interpolation of 16-bit frames; the copy plays 1/pitch as long.
Mix_Chunk* MixerAudioBackend::Resample(const Mix_Chunk& chunk, float pitch) const {
    // The samples are read as native 16-bit integers below, so another output format gets null and
    // the caller plays the cached chunk.
    if (outputFormat != AUDIO_S16SYS || outputChannels <= 0) return nullptr;
    const auto* in = reinterpret_cast<const Sint16*>(chunk.abuf);
    const std::size_t frames = chunk.alen / (sizeof(Sint16) * outputChannels);
    // At pitch 2, 44100 input frames give 22050 output frames; at pitch 0.5 they give 88200.
    const std::size_t outFrames = static_cast<std::size_t>(frames / pitch);
    if (frames < 2 || outFrames == 0) return nullptr;
    const std::size_t bytes = outFrames * outputChannels * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = f * static_cast<double>(pitch);
        // Capping at frames - 2 keeps i + 1 inside the buffer. With 4 frames at pitch 0.5, output
        // frame 7 reads at 3.5: i becomes 2, t is capped at 1, and the last input frame is
        // repeated.
        const std::size_t i = std::min(static_cast<std::size_t>(at), frames - 2);
        const double t = std::min(at - i, 1.0);
        for (int c = 0; c < outputChannels; ++c) {
            const double a = in[i * outputChannels + c], b = in[(i + 1) * outputChannels + c];
            out[f * outputChannels + c] = static_cast<Sint16>(a + (b - a) * t);
        }
    }
    Mix_Chunk* copy = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), static_cast<Uint32>(bytes));
    if (!copy) SDL_free(out);
    return copy;
}

int MixerAudioBackend::ChannelOf(std::uint32_t slot) const {
    if (slot >= slots.size()) return -1;
    const int channel = slots[slot].channel;
    // If slot 2 remembers channel 5 but channelOwner[5] is 7, the answer is -1, so slot 2 cannot
    // halt or change slot 7's sound.
    return channel >= 0 && channelOwner[channel] == static_cast<int>(slot) ? channel : -1;
}

void MixerAudioBackend::Release(std::uint32_t slot) {
    Slot& s = slots[slot];
    // The channel is halted before the copy is freed, because the mixer may still be reading those
    // samples.
    if (const int channel = ChannelOf(slot); channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwner[channel] = -1;
    }
    s.channel = -1;
    if (s.resampled) {
        Uint8* buffer = s.resampled->abuf;  // QuickLoad chunks do not own their buffer
        Mix_FreeChunk(s.resampled);
        SDL_free(buffer);
        s.resampled = nullptr;
    }
}

// Reached from clock.Advance when a voice runs out. The clock's own Stop does not call back, which
// is why Stop below releases the slot itself.
void MixerAudioBackend::OnEnded(void* self, std::uint32_t slot) {
    auto* backend = static_cast<MixerAudioBackend*>(self);
    if (slot < backend->slots.size()) backend->Release(slot);
}

AudioVoiceId MixerAudioBackend::Start(const AudioClip& clip, const VoiceSettings& settings) {
    // The clock goes first because it issues the id; failures further down still return that id,
    // so the voice keeps its normal length.
    AudioVoiceId voice = clock.Start(clip, settings);
    if (voice == 0 || !open) return voice;
    const std::uint32_t slot = SimulatedAudioBackend::SlotOf(voice);
    if (slot >= slots.size()) slots.resize(slot + 1);
    // From here the slot holds no channel and no copy, so the assignments below cannot lose track
    // of an earlier one.
    Release(slot);
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return voice;  // silent, but timed like any other
    Slot& s = slots[slot];
    // A pitch within 0.001 of 1 needs no copy. The lower bound limits the copy's size, which at
    // 0.05 would already be twenty times the original.
    if (std::abs(settings.pitch - 1.0f) > 0.001f && settings.pitch > 0.05f) s.resampled = Resample(*chunk, settings.pitch);
    Mix_Chunk* playing = s.resampled ? s.resampled : chunk;
    int channel = Mix_PlayChannel(-1, playing, settings.loop ? -1 : 0);
    // Channel -1 asks for any free one; a loop count of -1 repeats endlessly and 0 plays once.
    // When all are busy the pool is doubled, say from 32 to 64, and the call is tried again.
    if (channel < 0) {
        channelCount = Mix_AllocateChannels(channelCount * 2);
        channelOwner.resize(channelCount, -1);
        channel = Mix_PlayChannel(-1, playing, settings.loop ? -1 : 0);
    }
    if (channel < 0) {
        Log::Error(std::string("Audio: no mixer channel for '") + clip.GetName() + "': " + Mix_GetError());
        return voice;
    }
    // The channel may have finished another voice early; that voice no longer owns it.
    if (const int previous = channelOwner[channel]; previous >= 0) slots[previous].channel = -1;
    channelOwner[channel] = static_cast<int>(slot);
    s.channel = channel;
    Mix_Volume(channel, ToMixerVolume(settings.volume));
    return voice;
}

void MixerAudioBackend::Stop(AudioVoiceId voice) {
    // Release goes by slot alone, so a stale id must be turned away here or it would silence the
    // newer voice that reuses the slot.
    if (!clock.IsActive(voice)) return;
    clock.Stop(voice);
    const std::uint32_t slot = SimulatedAudioBackend::SlotOf(voice);
    if (slot < slots.size()) Release(slot);
}

void MixerAudioBackend::SetPaused(AudioVoiceId voice, bool paused) {
    if (!clock.IsActive(voice)) return;
    clock.SetPaused(voice, paused);
    if (const int channel = ChannelOf(SimulatedAudioBackend::SlotOf(voice)); channel >= 0) {
        if (paused)
            Mix_Pause(channel);
        else
            Mix_Resume(channel);
    }
}

void MixerAudioBackend::Apply(AudioVoiceId voice, const VoiceSettings& settings) {
    if (!clock.IsActive(voice)) return;
    // The chunk keeps the pitch it started with; the clock takes the new one, as the simulated backend
    // does, so a voice lasts equally long with either backend.
    clock.Apply(voice, settings);
    if (const int channel = ChannelOf(SimulatedAudioBackend::SlotOf(voice)); channel >= 0)
        Mix_Volume(channel, ToMixerVolume(settings.volume));
}

void MixerAudioBackend::SetAllPaused(bool paused) {
    clock.SetAllPaused(paused);
    if (!open) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace Engine
