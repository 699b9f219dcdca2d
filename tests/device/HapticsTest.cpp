/*
 * Exercises the haptics service of an application: plays are recorded and counted, dropped while
 * the service is disabled, and turned into pulses for a replaceable output. The tests read the
 * counters and the record directly, and swap in an output that stores pulses where they need to
 * see what would be felt.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/device/Haptics.h"

using namespace Engine;

namespace {

// Stores pulses in a vector that belongs to the test, since the output object itself is handed
// over to the service. The vector has to exist whenever a pulse can arrive.
class RecordingOutput : public HapticsOutput {
public:
    explicit RecordingOutput(std::vector<HapticPulse>& sink) : sink(sink) {}
    void Pulse(const HapticPulse& pulse) override { sink.push_back(pulse); }
    std::vector<HapticPulse>& sink;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    Application app;
    // Initialised from app, so it must stay declared after it.
    Haptics& haptics = app.GetService<Haptics>();
};

TEST_F(HapticsTest, PlaysAreRecordedWithTheirFrameAndCountedPerPreset) {
    haptics.Initialize();
    // Advances the frame count so that the recorded frame differs from its starting value.
    app.RunFrames(2);
    haptics.Play(HapticPreset::MediumImpact);
    haptics.Play(HapticPreset::MediumImpact);
    haptics.Play(HapticPreset::Selection);
    haptics.Vibrate();
    EXPECT_EQ(haptics.PlayCount(HapticPreset::MediumImpact), 2);
    EXPECT_EQ(haptics.PlayCount(HapticPreset::Selection), 1);
    EXPECT_EQ(haptics.VibrateCount(), 1);
    // Plain vibrations count towards the total: three preset plays and one vibration.
    EXPECT_EQ(haptics.TotalPlayCount(), 4);
    ASSERT_EQ(haptics.Plays().size(), 4u);
    EXPECT_EQ(haptics.Plays()[0].frame, 2);
    EXPECT_TRUE(haptics.Plays()[3].plainVibration);
}

TEST_F(HapticsTest, DisabledFlagDropsPlaysUntilSwitchedBackOn) {
    std::vector<HapticPulse> felt;
    haptics.SetOutput(std::make_unique<RecordingOutput>(felt));
    haptics.SetEnabled(false);
    haptics.Play(HapticPreset::HeavyImpact);
    haptics.Vibrate();
    EXPECT_EQ(haptics.TotalPlayCount(), 0);
    // Both kinds of request are dropped while disabled, and each is counted as suppressed.
    EXPECT_EQ(haptics.SuppressedCount(), 2);
    EXPECT_TRUE(felt.empty());

    haptics.SetEnabled(true);
    haptics.Play(HapticPreset::HeavyImpact);
    // Just the new play counts; the one dropped earlier is not made up for.
    EXPECT_EQ(haptics.PlayCount(HapticPreset::HeavyImpact), 1);
    ASSERT_EQ(felt.size(), 1u);
    EXPECT_GT(felt[0].durationMs, 0);
}

TEST_F(HapticsTest, NonePlaysNothing) {
    haptics.Play(HapticPreset::None);
    EXPECT_EQ(haptics.TotalPlayCount(), 0);
    EXPECT_TRUE(haptics.Plays().empty());
}

TEST_F(HapticsTest, EveryPresetButNoneHasAPulse) {
    // Starts past value 0 and takes the presets to be consecutive up to SoftImpact. A preset added
    // after that one would escape this check.
    for (int i = 1; i <= static_cast<int>(HapticPreset::SoftImpact); ++i) {
        auto preset = static_cast<HapticPreset>(i);
        HapticPulse pulse = HapticPulseOf(preset);
        EXPECT_GT(pulse.durationMs, 0) << HapticPresetName(preset);
        // One of the two strengths may be zero, but not both.
        EXPECT_GT(pulse.lowFrequency + pulse.highFrequency, 0.0f) << HapticPresetName(preset);
    }
}

TEST_F(HapticsTest, RecordKeepsTheMostRecentPlaysButCountsAll) {
    // Overfills the record by ten, so old entries must go. The per-preset counter is kept apart
    // from the record and still reports them all.
    for (std::size_t i = 0; i < Haptics::RecordLimit + 10; ++i) haptics.Play(HapticPreset::LightImpact);
    haptics.Play(HapticPreset::Success);
    EXPECT_EQ(haptics.Plays().size(), Haptics::RecordLimit);
    EXPECT_EQ(haptics.Plays().back().preset, HapticPreset::Success);
    EXPECT_EQ(haptics.PlayCount(HapticPreset::LightImpact), static_cast<int>(Haptics::RecordLimit + 10));
}

}  // namespace
