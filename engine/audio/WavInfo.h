#pragma once
// WavInfo: what a RIFF/WAVE file's header says about its sound, read without decoding the samples.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// The file is not a WAVE file we can play; what() names the file and the problem.
class WavFormatError : public std::runtime_error {
public:
    WavFormatError(const std::string& file, std::string problem)
        : std::runtime_error("WAV file '" + file + "': " + problem), problem(std::move(problem)) {}
    const std::string& Problem() const { return problem; }

private:
    std::string problem;
};

struct WavInfo {
    int format = 0;            // 1 PCM, 3 IEEE float (extensible files report their sub-format)
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::uint32_t dataBytes = 0;
    std::uint64_t frames = 0;  // samples per channel
    double length = 0;         // seconds
};

// Reads the "fmt " and "data" chunks' headers. Throws WavFormatError for anything else than PCM or float
// WAVE data with a sane header, or a file cut short before its data.
WavInfo ReadWavInfo(const std::filesystem::path& file);

}  // namespace Engine
