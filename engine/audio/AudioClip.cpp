/*
 * Makes clips from a WAV header or from given numbers; either way the length in seconds is what
 * decides how long a voice lasts.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/WavInfo.h"

namespace Engine {

std::unique_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file) {
    WavInfo info = ReadWavInfo(file);
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(file.stem().string());
    clip->filePath = file;
    clip->lengthSeconds = static_cast<float>(info.length);
    clip->sampleCount = static_cast<int>(info.frames);
    clip->channelCount = info.channels;
    clip->sampleRate = info.sampleRate;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->SetName(std::move(name));
    clip->sampleCount = lengthSamples < 0 ? 0 : lengthSamples;
    clip->channelCount = channels;
    clip->sampleRate = frequency;
    // 22050 samples at 44100 Hz last 0.5 seconds. A frequency of 0 or less gives length 0, and the
    // simulated clock does not start such a clip.
    clip->lengthSeconds = frequency > 0 ? static_cast<float>(clip->sampleCount) / frequency : 0.0f;
    return clip;
}

}  // namespace Engine
