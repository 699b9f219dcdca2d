/*
 * Finds the length of a WAVE file from its chunk headers alone. ReadWavInfo checks the RIFF
 * header, then hops from chunk to chunk until it meets the data chunk, whose body it skips. The
 * fields of the format chunk must be known by then, since the frame count is worked out from both.
 */
#include "engine/audio/WavInfo.h"

#include <cstring>
#include <fstream>

namespace Engine {
namespace {

// Built byte by byte, lowest first, so the host's byte order doesn't matter. The cast keeps a top
// byte of 128 or more out of an int's sign bit.
std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

constexpr int FormatPcm = 1;
constexpr int FormatFloat = 3;
constexpr int FormatExtensible = 0xFFFE;

}  // namespace

WavInfo ReadWavInfo(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw WavFormatError(file, "cannot open it");
    in.seekg(0, std::ios::end);
    const std::uint64_t fileSize = static_cast<std::uint64_t>(in.tellg());
    in.seekg(0);

    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0)
        throw WavFormatError(file, "not a RIFF/WAVE file");

    WavInfo info;
    bool haveFormat = false;
    std::uint64_t offset = 12;
    while (true) {
        unsigned char chunk[8];
        in.seekg(static_cast<std::streamoff>(offset));
        if (!in.read(reinterpret_cast<char*>(chunk), 8))
            throw WavFormatError(file, haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
        const std::uint32_t size = U32(chunk + 4);
        offset += 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw WavFormatError(file, "\"fmt \" chunk too short");
            unsigned char fmt[40] = {};
            // A longer chunk is read only up to the buffer's 40 bytes; a shorter one leaves the
            // rest zero.
            const std::uint32_t wanted = size < sizeof(fmt) ? size : sizeof(fmt);
            if (!in.read(reinterpret_cast<char*>(fmt), wanted)) throw WavFormatError(file, "cut short in its \"fmt \" chunk");
            info.format = U16(fmt);
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            info.bitsPerSample = U16(fmt + 14);
            // The sub-format's two bytes start at 24, so at least 26 must have been read.
            if (info.format == FormatExtensible && wanted >= 26) info.format = U16(fmt + 24);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) throw WavFormatError(file, "\"data\" comes before \"fmt \"");
            info.dataBytes = size;
            // `offset` is 64 bits wide, so a huge size can't wrap the sum and slip past this
            // check.
            if (offset + size > fileSize) throw WavFormatError(file, "cut short: its data chunk runs past the end");
            break;
        }
        // A 5-byte chunk whose body starts at 20 puts the next header at 26, not 25.
        offset += size + (size & 1);  // chunks are padded to even sizes
    }
    if (info.format != FormatPcm && info.format != FormatFloat)
        throw WavFormatError(file, "sample format " + std::to_string(info.format) + " is neither PCM nor float");
    // These checks also keep both divisions below from dividing by zero.
    if (info.channels <= 0 || info.sampleRate <= 0 || info.bitsPerSample <= 0 || info.bitsPerSample % 8 != 0)
        throw WavFormatError(file, "its \"fmt \" chunk gives no usable channels, rate or sample size");
    // Stereo at 16 bits gives 4 bytes a frame, so 176400 data bytes are 44100 frames, one second
    // at 44100 Hz. An incomplete last frame is dropped.
    const std::uint32_t frameBytes = static_cast<std::uint32_t>(info.channels * info.bitsPerSample / 8);
    info.frames = info.dataBytes / frameBytes;
    info.length = static_cast<double>(info.frames) / info.sampleRate;
    return info;
}

}  // namespace Engine
