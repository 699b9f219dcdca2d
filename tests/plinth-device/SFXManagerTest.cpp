/*
 * Tests how sound effects are spread over a pool of ten channels, or sent to an audio source of
 * the caller's own. A play takes the first pool channel that is not playing, and if there is none
 * the sound is dropped with an error. Nothing is heard until the gameplay setting has been applied
 * in the first step, so SFXManagerTest runs one step after Boot, while SFXBeforeStartTest leaves
 * it out to show the silence. The tests own the clips and sound descriptions and hand out plain
 * pointers to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/SFX/SFXClip.h"
#include "Plinth/SFX/SFXComponent.h"
#include "Plinth/SFX/SFXManager.h"

using Marlow::Plinth::GameplaySettings::GameplaySettingsManager;
using Marlow::Plinth::SFX::SFXClip;
using Marlow::Plinth::SFX::SFXComponent;
using Marlow::Plinth::SFX::SFXManager;

namespace {

// Compared with the logged text, so it has to match the manager's message letter by letter.
constexpr const char* PoolFull = "All audio channels playing. Skiping playing sound";

class SFXManagerTest : public DeviceFixture {
protected:
    void SetUp() override {
        DeviceFixture::SetUp();
        Boot();
        app->Step();  // the gameplay-settings manager starts: sound is on
        // 441000 samples at 44100 a second are 10 seconds, longer than any test here runs, so such
        // a sound ends only when it is stopped.
        longClip = Engine::AudioClip::Create("Long", 44100 * 10, 1, 44100);
        otherClip = Engine::AudioClip::Create("Other", 44100 * 10, 1, 44100);
    }

    // A sound description made in code, owned by the test.
    SFXClip* MakeSound(Engine::AudioClip* clip, float volume = 1.0f) {
        // Each sound is held by its own pointer, so addresses already handed out stay valid when
        // the vector grows.
        sounds.push_back(std::make_unique<SFXClip>());
        SFXClip* sound = sounds.back().get();
        sound->Clip = clip;
        sound->Volume = volume;
        return sound;
    }
    SFXManager& Manager() { return *SFXManager::Instance(); }
    // Counts the pool alone: a dedicated source that is playing does not show up here.
    int PlayingChannels() {
        const auto& channels = Manager().SoundChannels();
        return static_cast<int>(std::count_if(channels.begin(), channels.end(), [](const auto& c) { return c->isPlaying(); }));
    }

    // Kept by the fixture so that the clips last for the whole test while sounds and channels
    // refer to them.
    std::unique_ptr<Engine::AudioClip> longClip, otherClip;
    std::vector<std::unique_ptr<SFXClip>> sounds;
};

TEST_F(SFXManagerTest, PoolHasTenNumberedChannelsThatDoNotPlayOnAwake) {
    const auto& channels = Manager().SoundChannels();
    ASSERT_EQ(channels.size(), 10u);
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Names count from 1 and indexes from 0, so channels[0] is "Sound Channel 1".
        EXPECT_EQ(channels[i]->GetName(), "Sound Channel " + std::to_string(i + 1));
        EXPECT_EQ(channels[i]->GetEntity()->Parent(), Manager().GetEntity());
        EXPECT_FALSE(channels[i]->playOnAwake);
    }
}

TEST_F(SFXManagerTest, EleventhSoundIsDroppedWithAnError) {
    Engine::LogCapture log;
    SFXClip* sound = MakeSound(longClip.get());
    // The same sound may play on several channels at once: ten plays fill ten channels instead of
    // restarting one.
    for (int i = 0; i < 10; ++i) Manager().PlaySFX(sound);
    EXPECT_EQ(PlayingChannels(), 10);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, PoolFull), 0);

    // Uses another clip, so that IsPlaying can tell whether the eleventh sound got in.
    Manager().PlaySFX(MakeSound(otherClip.get()));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, PoolFull), 1);
    EXPECT_FALSE(Manager().IsPlaying(otherClip.get())) << "nothing is stolen";
    EXPECT_EQ(PlayingChannels(), 10);
}

TEST_F(SFXManagerTest, ChannelIsReusedOnceItsSoundHasEnded) {
    auto shortClip = Engine::AudioClip::Create("Short", 4410, 1, 44100);  // 0.1 s
    SFXClip* sound = MakeSound(shortClip.get());
    for (int i = 0; i < 10; ++i) Manager().PlaySFX(sound);
    // 0.1 s is 6 frames at 60 frames a second; 8 leave a small margin for the channels to report
    // their end.
    app->RunFrames(8);  // > 0.1 s
    EXPECT_EQ(PlayingChannels(), 0);
    Engine::LogCapture log;
    Manager().PlaySFX(MakeSound(longClip.get()));
    EXPECT_TRUE(Manager().SoundChannels()[0]->isPlaying()) << "the first free channel is taken";
    EXPECT_EQ(Manager().SoundChannels()[0]->clip, longClip.get());
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

TEST_F(SFXManagerTest, SilentOrMissingSoundsAreSkippedQuietly) {
    Engine::LogCapture log;
    // Three ways of having nothing to play: no sound, a sound without a clip, and volume 0. None
    // may take a channel or write a log entry of any level.
    Manager().PlaySFX(nullptr);
    Manager().PlaySFX(MakeSound(nullptr));
    Manager().PlaySFX(MakeSound(longClip.get(), 0.0f));
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SFXManagerTest, VolumeAndPitchVaryWithinTheirRanges) {
    // Volume 0.5 with a variation of 0.1 gives 0.4 to 0.6, and pitch 1.2 with 0.2 gives 1.0 to
    // 1.4. The 1e-6 in the checks allows for float rounding at the ends.
    SFXClip* sound = MakeSound(longClip.get(), 0.5f);
    sound->VolumeVariation = 0.1f;
    sound->Pitch = 1.2f;
    sound->PitchVariation = 0.2f;
    std::set<float> volumes;
    for (int i = 0; i < 40; ++i) {
        Manager().PlaySFX(sound);
        Engine::AudioSource* channel = Manager().SoundChannels()[0].Get();
        ASSERT_TRUE(channel->isPlaying());
        EXPECT_GE(channel->volume, 0.4f - 1e-6f);
        EXPECT_LE(channel->volume, 0.6f + 1e-6f);
        EXPECT_GE(channel->pitch, 1.0f - 1e-6f);
        EXPECT_LE(channel->pitch, 1.4f + 1e-6f);
        volumes.insert(channel->volume);
        // Frees channel 0 so that the next round lands on it again. Without this the sounds would
        // move on through the pool and fill it after ten rounds.
        channel->Stop();
    }
    // A value drawn once and reused would leave a single entry in the set.
    EXPECT_GT(volumes.size(), 10u) << "each play draws anew";
}

TEST_F(SFXManagerTest, BusyDedicatedSourceIsNotRestarted) {
    auto* own = Engine::Entity::Create("Own")->AddComponent<Engine::AudioSource>();
    Manager().PlaySFX(MakeSound(longClip.get()), own);
    // Half a second, so that a restart would show as a time near 0.
    app->RunFrames(30);
    const float played = own->time();
    ASSERT_GT(played, 0.4f);
    Manager().PlaySFX(MakeSound(otherClip.get()), own);
    EXPECT_EQ(own->clip, longClip.get());
    // No frame runs between the two readings, so the time must be the same and not just close.
    EXPECT_FLOAT_EQ(own->time(), played);
    EXPECT_EQ(PlayingChannels(), 0) << "a dedicated source never spills over to the pool";
}

TEST_F(SFXManagerTest, StopEndsOnlyTheFirstChannelPlayingTheClip) {
    SFXClip* sound = MakeSound(longClip.get());
    Manager().PlaySFX(sound);
    Manager().PlaySFX(sound);
    // Both channels play the same sound, and a stop by sound ends just the first match. The later
    // stop by clip then finds the second one.
    Manager().Stop(sound);
    const auto& channels = Manager().SoundChannels();
    EXPECT_FALSE(channels[0]->isPlaying());
    EXPECT_TRUE(channels[1]->isPlaying());
    EXPECT_TRUE(Manager().IsPlaying(sound));
    Manager().Stop(longClip.get());
    EXPECT_FALSE(Manager().IsPlaying(sound));
    // The cast picks the overload for sounds, since a bare nullptr would fit the one for clips as
    // well.
    EXPECT_FALSE(Manager().IsPlaying(static_cast<SFXClip*>(nullptr)));
}

TEST_F(SFXManagerTest, SwitchingSoundOffStopsEveryChannelAndOnRestartsNone) {
    SFXClip* looping = MakeSound(longClip.get());
    // A looping sound is the likeliest to come back by itself, so it is the one to check for after
    // switching on.
    looping->Loop = true;
    Manager().PlaySFX(looping);
    Manager().PlaySFX(MakeSound(otherClip.get()));
    auto* own = Engine::Entity::Create("Own")->AddComponent<Engine::AudioSource>();
    Manager().PlaySFX(MakeSound(otherClip.get()), own);

    GameplaySettingsManager::Instance()->Toggle("SFXManager");
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_TRUE(own->isPlaying()) << "dedicated sources are not the pool's";
    // A request made while sound is off is dropped and not queued, as the count after switching on
    // again shows.
    Manager().PlaySFX(MakeSound(otherClip.get()));
    EXPECT_EQ(PlayingChannels(), 0) << "sound is off";

    GameplaySettingsManager::Instance()->Toggle("SFXManager");
    // Gives a restart a frame in which it could show.
    app->Step();
    EXPECT_EQ(PlayingChannels(), 0) << "nothing restarts";
    // A new request plays again, so the silence before it was not due to a pool left unusable.
    Manager().PlaySFX(looping);
    EXPECT_EQ(PlayingChannels(), 1);
}

TEST_F(SFXManagerTest, SFXComponentPlaysOnThePoolOrOnItsOwnSource) {
    auto* entity = Engine::Entity::Create("Sounder");
    auto* component = entity->AddComponent<SFXComponent>();
    component->Play();  // no sound: silence
    EXPECT_EQ(PlayingChannels(), 0);

    component->SFX.sfxToPlay = MakeSound(longClip.get());
    component->Play();
    EXPECT_EQ(PlayingChannels(), 1);
    EXPECT_TRUE(component->SFX.IsPlaying());
    component->Stop();
    EXPECT_EQ(PlayingChannels(), 0);

    auto* own = entity->AddComponent<Engine::AudioSource>();
    // Setting a source is not enough: it is used only once useDefaultAudioSource is false, which
    // it is not by default.
    component->SFX.audioSource = own;
    component->Play();
    EXPECT_EQ(PlayingChannels(), 1) << "useDefaultAudioSource keeps it on the pool";
    // Ends the pool sound before the flag changes, since the check for 0 pool channels below would
    // otherwise count it.
    component->Stop();
    component->SFX.useDefaultAudioSource = false;
    component->Play();
    EXPECT_EQ(PlayingChannels(), 0);
    EXPECT_TRUE(own->isPlaying());
}

// Before the gameplay-settings manager has started, the sound setting is not known: silence.
class SFXBeforeStartTest : public DeviceFixture {};

TEST_F(SFXBeforeStartTest, SoundsOfTheVeryFirstFrameAreSilent) {
    Boot();
    auto clip = Engine::AudioClip::Create("Long", 44100, 1, 44100);
    SFXClip sound;
    sound.Clip = clip.get();
    SFXManager::Instance()->PlaySFX(&sound);
    EXPECT_FALSE(SFXManager::Instance()->IsPlaying(&sound));
    // The setting becomes known in this step, after which the same call with the same sound is
    // heard.
    app->Step();
    SFXManager::Instance()->PlaySFX(&sound);
    EXPECT_TRUE(SFXManager::Instance()->IsPlaying(&sound));
}

}  // namespace
