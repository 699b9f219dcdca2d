#pragma once
// AudioClip: a sound asset. Loaded from a ".wav" path through Resources (RegisterAudioAssetLoaders), it
// knows its real length from the file's header; the samples are only read by a backend that plays them
// (the SDL mixer), so headless runs never decode audio.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class AudioClip : public Object {
public:
    // Reads the header of a WAV file; throws WavFormatError naming the file when it is broken.
    static std::unique_ptr<AudioClip> FromWavFile(const std::filesystem::path& file);
    // A clip of a given length with no file behind it (silent when played through the mixer).
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

    float length() const { return lengthSeconds; }
    int samples() const { return sampleCount; }
    int channels() const { return channelCount; }
    int frequency() const { return sampleRate; }
    // The file it was read from; empty for a clip made in code.
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    AudioClip() = default;

    std::filesystem::path filePath;
    float lengthSeconds = 0;
    int sampleCount = 0;
    int channelCount = 0;
    int sampleRate = 0;
};

}  // namespace Engine
