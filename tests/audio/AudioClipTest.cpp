/*
 * Tests that WAV files become audio clips with the length, rate and channel count their headers
 * give. Small helpers put together WAV files byte by byte, so a test can add an unknown chunk, use
 * an unusual format or break one part of the header. Some tests load real content through
 * Resources, one calls the header reader directly, and the broken files go through Resources to
 * check the null result and the logged message.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavInfo.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/prefs/TempFolder.h"

using namespace Engine;

namespace {

// WAV numbers are stored lowest byte first: 48000 is 0xBB80 and becomes 80 BB 00 00. The braces
// build the string from a list of characters, so zero bytes are kept and do not end it.
std::string U32(std::uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
}
std::string U16(std::uint16_t v) { return {char(v & 0xFF), char((v >> 8) & 0xFF)}; }

// The block size is the bytes of one frame: 2 channels of 32 bits give 2 * 32 / 8 = 8, and at
// 48000 Hz a byte rate of 384000. The 16 is the length of the fields that follow it.
std::string FmtChunk(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    return "fmt " + U32(16) + U16(format) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) + U16(bits);
}

// The RIFF size leaves out the first eight bytes, the tag and the size itself, so it is the four
// bytes of "WAVE" plus the chunks.
std::string Wav(const std::string& chunks) { return "RIFF" + U32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks; }

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        RegisterAudioAssetLoaders();
    }
    Application app;
};

TEST_F(AudioClipTest, WavLoadsWithItsRealLengthFromTheHeader) {
    struct Case {
        const char* path;
        float length;
    };
    // The expected lengths are in seconds and may be off by a millisecond.
    for (const Case& c : {Case{"audio/TileTap.wav", 0.080f}, Case{"audio/LevelComplete.wav", 1.5f},
                          Case{"audio/Music.wav", 30.476f}}) {
        Ref<AudioClip> clip = Resources::Load<AudioClip>(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_NEAR(clip->length(), c.length, 0.001f) << c.path;
        EXPECT_EQ(clip->frequency(), 44100) << c.path;
        EXPECT_EQ(clip->channels(), 1) << c.path;
    }
    EXPECT_EQ(Resources::Load<AudioClip>("audio/TileTap.wav")->GetName(), "TileTap");
    EXPECT_EQ(Resources::Load<AudioClip>("audio/TileTap.wav"), Resources::Load<AudioClip>("audio/TileTap.wav"));
}

TEST_F(AudioClipTest, HeaderSkipsOtherChunksAndReadsStereoFloat) {
    TempFolder folder;
    // One frame takes 8 bytes, so 192000 bytes are 24000 frames, and 24000 / 48000 is 0.5 s.
    std::string data(48000 * 8 / 2, '\0');  // half a second of stereo 32-bit float
    // The LIST chunk has an odd size of 3, and RIFF pads odd chunks with one byte that the size
    // does not count. A reader that forgets the padding would look for "fmt " one byte too early.
    WriteBytes(folder / "a.wav", Wav("LIST" + U32(3) + "abc" + std::string(1, '\0') + FmtChunk(3, 2, 48000, 32) +
                                     "data" + U32(static_cast<std::uint32_t>(data.size())) + data));
    WavInfo info = ReadWavInfo(folder / "a.wav");
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.format, 3);
    EXPECT_DOUBLE_EQ(info.length, 0.5);
}

TEST_F(AudioClipTest, BrokenWavGivesNullAndAnErrorNamingTheFileAndTheProblem) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const std::string pcm = FmtChunk(1, 1, 44100, 16);
    // Each file breaks one thing. For example, cut.wav announces 1000 bytes of data but holds 2,
    // and zero.wav is well formed except for its channel count of 0.
    const Case cases[] = {
        {"text.wav", "hello, this is not a sound", "not a RIFF/WAVE file"},
        {"empty.wav", "", "not a RIFF/WAVE file"},
        {"nofmt.wav", Wav("data" + U32(2) + "xx"), "\"data\" comes before \"fmt \""},
        {"nodata.wav", Wav(pcm), "no \"data\" chunk"},
        {"cut.wav", Wav(pcm + "data" + U32(1000) + "xx"), "cut short: its data chunk runs past the end"},
        {"adpcm.wav", Wav(FmtChunk(2, 1, 44100, 4) + "data" + U32(2) + "xx"), "sample format 2 is neither PCM nor float"},
        {"zero.wav", Wav(FmtChunk(1, 0, 44100, 16) + "data" + U32(2) + "xx"), "no usable channels"},
    };
    TempFolder root;
    std::filesystem::create_directories(root / "audio");
    // The clips are asked for by relative path, so the root must point at the temporary folder
    // before the first load.
    Resources::SetContentRoot(root.Path());
    for (const Case& c : cases) {
        WriteBytes(root / "audio" / c.name, c.bytes);
        // A new capture for each case starts its count at zero, so exactly one error belongs to
        // this file.
        LogCapture capture;
        EXPECT_FALSE(Resources::Load<AudioClip>(std::string("audio/") + c.name)) << c.name;
        ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1) << c.name;
        const std::string& message = capture.Entries()[0].message;
        EXPECT_NE(message.find((root / "audio" / c.name).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}

TEST_F(AudioClipTest, ClipMadeInCodeHasItsLength) {
    // 22050 samples at 44100 Hz last 0.5 s. No file is behind such a clip, so its path is empty.
    auto clip = AudioClip::Create("beep", 22050, 1, 44100);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_TRUE(clip->FilePath().empty());
}

}  // namespace
