/*
 * Turns float samples into the bytes of a mono 16-bit WAV file and puts them on disk. EncodeWav
 * builds the whole file in memory through the small Put helpers, so every size in the header is
 * worked out from the sample count before the first byte is added. WriteWav encodes first and
 * opens the file only afterwards.
 */
#include "tools/audiogen/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace audiogen {

namespace {

// WAV fields are little-endian whatever the host is.
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    PutU16(out, static_cast<std::uint16_t>(value & 0xffff));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

// The array-reference parameter takes only four-character literals, and the loop leaves out their
// terminating zero.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5])
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(tag[i]));
}

} // namespace

std::int16_t ToPcm16(float sample)
{
    const double clamped = std::clamp(static_cast<double>(sample), -1.0, 1.0);
    // Both ends scale by 32767, so 1.0 gives 32767 and -1.0 gives -32767; -32768 is never
    // produced.
    return static_cast<std::int16_t>(std::lround(clamped * 32767.0));
}

std::vector<std::uint8_t> EncodeWav(const Samples& samples, int sampleRate)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * blockAlign);

    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // make 200 data bytes and 236 here.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, channels);
    PutU32(out, static_cast<std::uint32_t>(sampleRate));
    PutU32(out, static_cast<std::uint32_t>(sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, bitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples)
        PutU16(out, static_cast<std::uint16_t>(ToPcm16(s)));
    return out;
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples, int sampleRate)
{
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, sampleRate);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace audiogen
