#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/audiogen/Sound.h"

namespace audiogen {

// One sample in 16-bit PCM: clamped, rounded to nearest.
std::int16_t ToPcm16(float sample);

// A complete RIFF/WAVE file, 16-bit PCM mono.
std::vector<std::uint8_t> EncodeWav(const Samples& samples, int sampleRate);

// False when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Samples& samples, int sampleRate);

} // namespace audiogen
