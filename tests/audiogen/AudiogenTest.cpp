/*
 * Tests the sound generator from its parts up to the finished files. The first tests check the
 * quantiser and WAV encoder, the envelope and the loop sequencer on tiny inputs whose results can
 * be worked out by hand. The later ones render each recipe in the catalogue once, share the
 * samples, and check the header, peak level, silent ends and loop seam. The last test compares the
 * committed audio files with a fresh rendering, which works only because rendering is repeatable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tools/audiogen/Catalogue.h"
#include "tools/audiogen/Envelope.h"
#include "tools/audiogen/Mastering.h"
#include "tools/audiogen/Sequencer.h"
#include "tools/audiogen/WavWriter.h"

using namespace audiogen;

namespace {

// Reads a WAV back field by field, independently of the writer, so a writer bug
// cannot hide behind a reader with the same bug.
struct ParsedWav {
    std::string riff, wave, fmt, data;
    std::uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bitsPerSample = 0;
    std::vector<std::int16_t> samples;
};

// Goes from the highest byte down, shifting as it goes: the bytes 01 80 give 0x80 first and then
// 0x8001. A read past the end throws, because at() checks the index.
std::uint32_t ReadLe(const std::vector<std::uint8_t>& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + i);
    return value;
}

// Takes four bytes without a bounds check, so the caller must know they are there.
std::string ReadTag(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// Reads each field at a fixed offset, which suits only a file with a 16-byte "fmt " chunk followed
// directly by "data". Anything shorter than that 44-byte header gives an empty result, whose blank
// tags then fail ExpectValidHeader.
ParsedWav Parse(const std::vector<std::uint8_t>& bytes)
{
    ParsedWav wav;
    if (bytes.size() < 44)
        return wav;
    wav.riff = ReadTag(bytes, 0);
    wav.riffSize = ReadLe(bytes, 4, 4);
    wav.wave = ReadTag(bytes, 8);
    wav.fmt = ReadTag(bytes, 12);
    wav.fmtSize = ReadLe(bytes, 16, 4);
    wav.format = static_cast<std::uint16_t>(ReadLe(bytes, 20, 2));
    wav.channels = static_cast<std::uint16_t>(ReadLe(bytes, 22, 2));
    wav.sampleRate = ReadLe(bytes, 24, 4);
    wav.byteRate = ReadLe(bytes, 28, 4);
    wav.blockAlign = static_cast<std::uint16_t>(ReadLe(bytes, 32, 2));
    wav.bitsPerSample = static_cast<std::uint16_t>(ReadLe(bytes, 34, 2));
    wav.data = ReadTag(bytes, 36);
    wav.dataSize = ReadLe(bytes, 40, 4);
    // Samples are read up to the end of the file, not up to dataSize, so stray bytes after the
    // data show up as a wrong count. The bound leaves out an odd last byte.
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        wav.samples.push_back(static_cast<std::int16_t>(ReadLe(bytes, at, 2)));
    return wav;
}

// Checks the sizes against each other as well as the fixed fields. Four samples make 8 data bytes,
// a file of 52 bytes and a RIFF size of 44.
void ExpectValidHeader(const ParsedWav& wav, std::size_t sampleCount, std::size_t fileBytes)
{
    EXPECT_EQ(wav.riff, "RIFF");
    EXPECT_EQ(wav.riffSize, fileBytes - 8);
    EXPECT_EQ(wav.wave, "WAVE");
    EXPECT_EQ(wav.fmt, "fmt ");
    EXPECT_EQ(wav.fmtSize, 16u);
    EXPECT_EQ(wav.format, 1u) << "PCM";
    EXPECT_EQ(wav.channels, 1u);
    EXPECT_EQ(wav.sampleRate, static_cast<std::uint32_t>(SampleRate));
    EXPECT_EQ(wav.byteRate, static_cast<std::uint32_t>(SampleRate * 2));
    EXPECT_EQ(wav.blockAlign, 2u);
    EXPECT_EQ(wav.bitsPerSample, 16u);
    EXPECT_EQ(wav.data, "data");
    EXPECT_EQ(wav.dataSize, sampleCount * 2);
    EXPECT_EQ(fileBytes, 44 + sampleCount * 2);
    EXPECT_EQ(wav.samples.size(), sampleCount);
}

// Rendering everything takes a moment; the suite does it once and shares the result.
class AudiogenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // GoogleTest calls this once before the suite's first test, when no fixture object exists
        // yet, so the map is static and is freed in TearDownTestSuite. File names are the keys, so
        // two recipes with the same name would share one entry.
        rendered = new std::map<std::string, Samples>;
        for (const Recipe& recipe : Catalogue())
            (*rendered)[recipe.fileName] = recipe.render();
    }
    static void TearDownTestSuite()
    {
        delete rendered;
        rendered = nullptr;
    }

    // Tests must only read the shared samples, since the tests after them use the same ones.
    static const Samples& Rendered(const Recipe& recipe) { return rendered->at(recipe.fileName); }

    // Uses the quantiser that WavWriterTest checks by itself, so a difference from a parsed file
    // points to the encoding and not to the rounding.
    static std::vector<std::int16_t> Pcm(const Samples& samples)
    {
        std::vector<std::int16_t> pcm;
        pcm.reserve(samples.size());
        for (float s : samples)
            pcm.push_back(ToPcm16(s));
        return pcm;
    }

    static std::map<std::string, Samples>* rendered;
};

std::map<std::string, Samples>* AudiogenTest::rendered = nullptr;

// 32767 * 10^(-3 / 20) is about 23197.3.
constexpr int TargetPeakPcm = 23197; // -3 dBFS of 32767

} // namespace

TEST(WavWriterTest, QuantisesWithRoundingAndClamping)
{
    struct Case {
        float in;
        std::int16_t out;
    };
    // The scale is 32767 both ways, so -1 gives -32767 and never -32768. Halves round away from
    // zero: 0.5 * 32767 = 16383.5 becomes 16384, and the negative becomes -16384. Input outside -1
    // to 1 is held at the limit and does not wrap round.
    const Case cases[] = {
        {0.0f, 0}, {1.0f, 32767}, {-1.0f, -32767}, {0.5f, 16384}, {-0.5f, -16384},
        {1.5f, 32767}, {-3.0f, -32767}, {1.0f / 32767.0f, 1}, {0.4f / 32767.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToPcm16(c.in), c.out) << "input " << c.in;
}

TEST(WavWriterTest, WritesSamplesLittleEndianAfterTheHeader)
{
    const Samples samples{0.0f, 1.0f, -1.0f, 0.25f};
    const std::vector<std::uint8_t> bytes = EncodeWav(samples, SampleRate);
    const ParsedWav wav = Parse(bytes);
    ExpectValidHeader(wav, samples.size(), bytes.size());
    // The second sample starts at 44 + 2 = 46. 32767 is 0x7fff, stored as ff 7f, and -32767 is
    // 0x8001, stored as 01 80.
    EXPECT_EQ(bytes[46], 0xff);
    EXPECT_EQ(bytes[47], 0x7f);
    EXPECT_EQ(bytes[48], 0x01);
    EXPECT_EQ(bytes[49], 0x80);
    EXPECT_EQ(wav.samples, (std::vector<std::int16_t>{0, 32767, -32767, 8192}));
}

TEST(WavWriterTest, EmptySoundIsAValidFileWithNoData)
{
    // With no samples the file is the 44-byte header alone, so its RIFF size is 36 and its data
    // size 0.
    const std::vector<std::uint8_t> bytes = EncodeWav({}, SampleRate);
    ExpectValidHeader(Parse(bytes), 0, bytes.size());
}

// Walks each envelope sample by sample and bounds the step between neighbours, because a jump in
// level is heard as a click. The last case sustains at zero, so its release starts from silence
// and must not rise again.
TEST(EnvelopeTest, NeverJumpsAndEndsInSilence)
{
    struct Case {
        Adsr envelope;
        double held;
    };
    // Releases from each segment: attack (note shorter than its attack), decay, sustain.
    const Case cases[] = {
        {{0.05, 0.1, 0.6, 0.1}, 0.02},
        {{0.01, 0.2, 0.5, 0.05}, 0.1},
        {{0.01, 0.05, 0.8, 0.2}, 1.0},
        {{0.002, 0.01, 0.0, 0.01}, 0.5},
    };
    for (const Case& c : cases) {
        const int count = SamplesFor(c.envelope.Length(c.held));
        // The steepest legal slope is the attack ramp; anything much steeper is a step.
        const double maxStep = 1.5 / (c.envelope.attack * SampleRate) + 1e-9;
        // Starting from zero makes the first sample count as a step too, so an envelope that
        // begins loud fails.
        double previous = 0.0;
        // Goes ten samples past the end, where the level must stay in range and not jump back up.
        for (int i = 0; i <= count + 10; ++i) {
            const double level = c.envelope.At(static_cast<double>(i) / SampleRate, c.held);
            ASSERT_LE(std::fabs(level - previous), maxStep) << "held " << c.held << " at sample " << i;
            ASSERT_GE(level, 0.0);
            ASSERT_LE(level, 1.0);
            previous = level;
        }
        EXPECT_NEAR(c.envelope.At(c.envelope.Length(c.held), c.held), 0.0, 1e-12) << "held " << c.held;
    }
}

TEST(SequencerTest, TailsPastTheEndWrapToTheStart)
{
    // 60 bpm, 2 beats: a two-second loop.
    Sequencer sequencer(60.0, 2);
    ASSERT_EQ(sequencer.Loop().size(), static_cast<std::size_t>(2 * SampleRate));
    const int tail = SampleRate / 2;
    // Ignores the note it is given and returns half a second of ones, so each loop sample shows
    // directly how much was mixed into it.
    const Instrument ones = [tail](double, double, double) { return Samples(static_cast<std::size_t>(tail), 1.0f); };
    // At 60 bpm a beat is one second. The note starts at 1.75 s and lasts until 2.25 s, so its
    // last quarter second must land at the start of the two-second loop, scaled by the gain of
    // 0.5.
    sequencer.Play(ones, {{1.75, 1.0, 60.0, 1.0}}, 0.5);

    const Samples& loop = sequencer.Loop();
    // Multiplying before dividing keeps the whole-number result exact. The tail then ends at
    // wrapped, a quarter of a second into the loop.
    const int start = SampleRate * 7 / 4;
    const int wrapped = start + tail - static_cast<int>(loop.size());
    double total = 0.0;
    for (float s : loop)
        total += s;
    EXPECT_DOUBLE_EQ(total, 0.5 * tail) << "no part of the note is lost";
    // The samples on both sides of each edge are checked, so a note that is off by one sample at
    // its start or its wrapped end fails.
    EXPECT_EQ(loop[start - 1], 0.0f);
    EXPECT_EQ(loop[start], 0.5f);
    EXPECT_EQ(loop.back(), 0.5f);
    EXPECT_EQ(loop[0], 0.5f);
    EXPECT_EQ(loop[wrapped - 1], 0.5f);
    EXPECT_EQ(loop[wrapped], 0.0f);
}

TEST(SequencerTest, EchoRepeatsWrapAndDecay)
{
    Sequencer sequencer(60.0, 4);
    // A single sample of 1, so each repeat appears as one value at one position.
    const Instrument click = [](double, double, double) { return Samples{1.0f}; };
    sequencer.Play(click, {{3.0, 0.0, 60.0, 1.0}}, 1.0);
    // Three repeats half a second apart, each at half the level of the one before: 0.5, 0.25 and
    // 0.125.
    sequencer.Echo(0.5, 0.5, 3);

    const Samples& loop = sequencer.Loop();
    // Takes times past the end of the four-second loop and wraps them: 4.5 s reads the sample at
    // 0.5 s.
    const auto at = [&](double seconds) { return loop[static_cast<std::size_t>(seconds * SampleRate) % loop.size()]; };
    EXPECT_FLOAT_EQ(at(3.0), 1.0f);
    EXPECT_FLOAT_EQ(at(3.5), 0.5f);
    EXPECT_FLOAT_EQ(at(4.0), 0.25f) << "the second repeat lands on the first sample of the loop";
    EXPECT_FLOAT_EQ(at(4.5), 0.125f);
    // The click and its repeats add up to 1 + 0.5 + 0.25 + 0.125 = 1.875. A repeat too many, or
    // one that is echoed again after wrapping, would raise the sum.
    double total = 0.0;
    for (float s : loop)
        total += s;
    EXPECT_FLOAT_EQ(static_cast<float>(total), 1.875f) << "exactly three repeats";
}

TEST_F(AudiogenTest, EveryFileHasAValidHeaderMatchingItsSampleCount)
{
    for (const Recipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.fileName);
        const Samples& samples = Rendered(recipe);
        // Stops here for an empty sound, which would otherwise pass with a valid header and no
        // data.
        ASSERT_FALSE(samples.empty());
        const std::vector<std::uint8_t> bytes = EncodeWav(samples, SampleRate);
        const ParsedWav wav = Parse(bytes);
        ExpectValidHeader(wav, samples.size(), bytes.size());
        EXPECT_EQ(wav.samples, Pcm(samples));
    }
}

TEST_F(AudiogenTest, RenderingTwiceGivesTheSameBytes)
{
    for (const Recipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.fileName);
        // Renders anew and compares with the shared result, so state carried over between renders,
        // or a random source without a fixed seed, would show.
        EXPECT_TRUE(EncodeWav(recipe.render(), SampleRate) == EncodeWav(Rendered(recipe), SampleRate));
    }
}

TEST_F(AudiogenTest, PeaksSitAtMinusThreeDecibelsWithoutClipping)
{
    for (const Recipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.fileName);
        const Samples& samples = Rendered(recipe);
        const double peak = Peak(samples);
        EXPECT_LT(peak, 1.0) << "would clip";
        // Too quiet fails here as well as too loud.
        EXPECT_NEAR(20.0 * std::log10(peak), TargetPeakDecibels, 0.05);
        int peakPcm = 0;
        for (std::int16_t s : Pcm(samples))
            peakPcm = std::max(peakPcm, std::abs(static_cast<int>(s)));
        // This is the tighter upper limit: 0.05 dB above 23197 would be about 23331, while here
        // only one step of rounding is allowed.
        EXPECT_LE(peakPcm, TargetPeakPcm + 1);
    }
}

TEST_F(AudiogenTest, OneShotsStartAndEndInSilence)
{
    for (const Recipe& recipe : Catalogue()) {
        if (recipe.loops)
            continue;
        SCOPED_TRACE(recipe.fileName);
        const std::vector<std::int16_t> pcm = Pcm(Rendered(recipe));
        // Checked after quantising, so a remainder of less than half a step counts as silence.
        EXPECT_EQ(pcm.front(), 0);
        EXPECT_EQ(pcm.back(), 0);
        double sum = 0.0;
        for (std::int16_t s : pcm)
            sum += s;
        // The mean may be up to 32 steps from zero, about 0.1% of full scale. A larger offset
        // would push the waveform to one side.
        EXPECT_LT(std::fabs(sum / static_cast<double>(pcm.size())), 32.0) << "no DC offset";
    }
}

TEST_F(AudiogenTest, MusicLoopsWithoutAClick)
{
    // Takes the first recipe that loops. Catalogue() is called separately for both ends of the
    // search, so it must return the same container each time.
    const auto music = std::find_if(Catalogue().begin(), Catalogue().end(), [](const Recipe& r) { return r.loops; });
    ASSERT_NE(music, Catalogue().end());
    const std::vector<std::int16_t> pcm = Pcm(Rendered(*music));
    const double seconds = static_cast<double>(pcm.size()) / SampleRate;
    // The music must last from 24 to 32 seconds.
    EXPECT_GE(seconds, 24.0);
    EXPECT_LE(seconds, 32.0);

    // Played in a loop, the last sample is followed by the first: that step must be as
    // smooth as the music's own steps, and small in absolute terms (about 1% of full scale).
    const int seam = std::abs(pcm.front() - pcm.back());
    EXPECT_LE(seam, 330);
    std::vector<int> steps;
    for (std::size_t i = 1; i < pcm.size(); ++i)
        steps.push_back(std::abs(pcm[i] - pcm[i - 1]));
    // Puts the median step in the middle without sorting the rest. The order of steps is lost,
    // which does not matter as only that one value is used.
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
    // The seam may be four times the median step: with a median of 50 that is 200. Above a median
    // of 82 the fixed limit of 330 is the stricter one. The 1 keeps the limit above zero when more
    // than half of the steps are 0.
    EXPECT_LE(seam, std::max(steps[steps.size() / 2] * 4, 1)) << "the seam stands out from ordinary steps";
}

TEST_F(AudiogenTest, CommittedFilesMatchTheGenerator)
{
    // The environment variable goes before the path compiled in through the macro of the same
    // name.
    const char* contentDir = std::getenv("GLEAM_CONTENT_DIR");
    const std::filesystem::path audioDir = std::filesystem::path(contentDir ? contentDir : GLEAM_CONTENT_DIR) / "audio";
    for (const Recipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.fileName);
        std::ifstream file(audioDir / recipe.fileName, std::ios::binary);
        ASSERT_TRUE(file) << "missing; run: audiogen content/audio";
        // Stream buffer iterators hand over the raw bytes; formatted reading would skip those that
        // look like white space.
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const ParsedWav wav = Parse(bytes);
        const std::vector<std::int16_t> fresh = Pcm(Rendered(recipe));
        ExpectValidHeader(wav, fresh.size(), bytes.size());
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // length of the fresh one.
        ASSERT_EQ(wav.samples.size(), fresh.size()) << "stale; run: audiogen content/audio";
        // One step of rounding is allowed: another maths library may round a sample the other way.
        int worst = 0;
        for (std::size_t i = 0; i < fresh.size(); ++i)
            worst = std::max(worst, std::abs(wav.samples[i] - fresh[i]));
        EXPECT_LE(worst, 1) << "stale; run: audiogen content/audio";
    }
}
