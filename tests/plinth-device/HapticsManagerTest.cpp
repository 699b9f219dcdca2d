/*
 * Tests the haptics manager through the engine's Haptics service, which records each play with its
 * preset and frame. A one-shot haptic is played at once, while a continuous one asks the manager
 * for a series of light impacts at an interval in milliseconds. There is a single series for the
 * whole game, so a later request changes its interval and any stop ends it. The gameplay setting
 * switches the interface and not the series, which goes on running unfelt while haptics are off.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DeviceFixture.h"
#include "engine/device/Haptics.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/Haptics/HapticComponent.h"
#include "Plinth/Haptics/HapticsManager.h"
#include "Plinth/Haptics/VibratePermission.h"

using Engine::HapticPreset;
using Marlow::Plinth::GameplaySettings::GameplaySettingsManager;
using Marlow::Plinth::Haptics::Haptic;
using Marlow::Plinth::Haptics::HapticComponent;
using Marlow::Plinth::Haptics::HapticsManager;

namespace {

class HapticsManagerTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        Boot();
        app->RunFrames(30);  // the manager has started; game time is past the first interval
        // Drops what was recorded during start-up, so that the counts in the tests begin at zero.
        Interface().ClearPlays();
    }
    Engine::Haptics& Interface() { return app->GetService<Engine::Haptics>(); }
    // Frames at which a continuous (light impact) pulse was felt.
    std::vector<long long> PulseFrames() {
        std::vector<long long> frames;
        // Filters by preset alone, so a one-shot light impact would be listed too.
        for (const auto& play : Interface().Plays())
            if (play.preset == HapticPreset::LightImpact) frames.push_back(play.frame);
        return frames;
    }
    static Haptic Continuous(float delay) {
        Haptic haptic;
        haptic.oneTime = false;
        // In milliseconds: 200 is 12 frames at 60 frames a second.
        haptic.delay = delay;
        return haptic;
    }
};

TEST_F(HapticsManagerTest, CreationInitialisesTheInterfaceAndOneShotsPlayTheirPreset) {
    EXPECT_TRUE(Interface().IsInitialized());
    EXPECT_TRUE(Interface().IsEnabled());
    auto* component = Engine::Entity::Create("Buzz")->AddComponent<HapticComponent>();
    component->Haptic.hapticType = HapticPreset::HeavyImpact;
    component->Play();
    EXPECT_EQ(Interface().PlayCount(HapticPreset::HeavyImpact), 1);
    EXPECT_FALSE(HapticsManager::Instance()->IsPlayingContinuous());
}

TEST_F(HapticsManagerTest, ContinuousPulsesComeOnlyAfterMoreThanTheDelay) {
    const long long startFrame = Engine::Time::frameCount();
    // The Haptic is a temporary that is gone after this line, so the series must live in the
    // manager.
    Continuous(200).Play();
    // These are frames startFrame + 1 to startFrame + 26. A third pulse would fall on startFrame +
    // 27, so exactly two are expected.
    app->RunFrames(26);
    // First pulse on the next frame; 200 ms is exactly 12 frames, so the next comes 13 frames later.
    EXPECT_EQ(PulseFrames(), (std::vector<long long>{startFrame + 1, startFrame + 14}));
}

TEST_F(HapticsManagerTest, TwoContinuousHapticsShareOneSeriesAndEitherStopsIt) {
    Haptic slow = Continuous(500);
    Haptic fast = Continuous(100);
    slow.Play();
    fast.Play();
    EXPECT_FLOAT_EQ(HapticsManager::Instance()->ContinuousDelay(), 100.0f);
    app->RunFrames(60);
    // At 100 ms a pulse comes about every 7 frames, roughly 9 in 60 frames; at 500 ms there would
    // be about 2, so 8 tells the two intervals apart.
    EXPECT_GE(PulseFrames().size(), 8u) << "the second haptic's interval rules";
    // Stops through the haptic whose interval was replaced, to show that the series belongs to
    // neither of them.
    slow.Stop();
    EXPECT_FALSE(HapticsManager::Instance()->IsPlayingContinuous());
    const auto felt = PulseFrames().size();
    app->RunFrames(60);
    EXPECT_EQ(PulseFrames().size(), felt);
}

TEST_F(HapticsManagerTest, SwitchedOffNothingIsFeltAndOnAgainTheSeriesIsStillRunning) {
    Continuous(100).Play();
    // Switched off before a frame has run, so no pulse can be felt first and the total below must
    // be exactly 0.
    GameplaySettingsManager::Instance()->Toggle("HapticsManager");
    EXPECT_FALSE(Interface().IsEnabled());
    EXPECT_EQ(Engine::Prefs::GetInt("HapticsManager", -1), 0);
    Haptic{}.Play();
    app->RunFrames(30);
    EXPECT_EQ(Interface().TotalPlayCount(), 0);
    // The requests still reach the interface and are held back there, which is why the series can
    // go on.
    EXPECT_GT(Interface().SuppressedCount(), 0);
    EXPECT_TRUE(HapticsManager::Instance()->IsPlayingContinuous());

    GameplaySettingsManager::Instance()->Toggle("HapticsManager");
    app->RunFrames(30);
    EXPECT_FALSE(PulseFrames().empty()) << "pulses are felt again without restarting anything";
}

TEST_F(HapticsManagerTest, StoredOffSilencesTheNextRun) {
    GameplaySettingsManager::Instance()->Toggle("HapticsManager");
    // The toggle stored a 0. The new run passes through two states: on when the manager is
    // created, off after the first step.
    Restart();
    EXPECT_TRUE(app->GetService<Engine::Haptics>().IsEnabled()) << "creation switches the interface on";
    app->Step();
    EXPECT_FALSE(app->GetService<Engine::Haptics>().IsEnabled()) << "then the stored setting applies";
}

TEST_F(HapticsManagerTest, VibratePermissionVibratesOnlyWhenAsked) {
    Engine::Entity::Create("Quiet")->AddComponent<Marlow::Plinth::Haptics::VibratePermission>();
    EXPECT_EQ(Interface().VibrateCount(), 0);
    Engine::Entity* entity = Engine::Entity::Create("Loud");
    // Kept inactive while the component is added, so that dummyBoolean is set before activation,
    // the moment at which it is read.
    entity->SetActive(false);
    entity->AddComponent<Marlow::Plinth::Haptics::VibratePermission>()->dummyBoolean = true;
    entity->SetActive(true);
    EXPECT_EQ(Interface().VibrateCount(), 1);
}

}  // namespace
