/*
 * Tests playback through AudioSource against a simulated backend, with time moved on by stepping
 * the application, so no sound card is needed. A source starts voices in the backend, and its
 * state is read back as isPlaying, isPaused and time. Lengths are therefore checked by counting
 * frames of a sixtieth of a second. One test swaps in a backend that records the settings sent to
 * it, to see which volume and pitch reach a voice and when.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SimulatedAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

// Keeps every voice's settings as the backend got them.
class RecordingBackend : public SimulatedAudioBackend {
public:
    // The vector belongs to the test, which can go on reading it after the backend itself has been
    // handed over to the audio system.
    explicit RecordingBackend(std::vector<VoiceSettings>& log) : log(log) {}
    AudioVoiceId Start(const AudioClip& clip, const VoiceSettings& s) override {
        log.push_back(s);
        return SimulatedAudioBackend::Start(clip, s);
    }
    void Apply(AudioVoiceId voice, const VoiceSettings& s) override {
        log.push_back(s);
        SimulatedAudioBackend::Apply(voice, s);
    }
    std::vector<VoiceSettings>& log;
};

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }

    // The clip is assigned only after AddComponent, so the new source has nothing to start by
    // itself and stays silent until a test calls Play. Passing null means the fixture's short
    // clip, not a source without one.
    AudioSource* MakeSource(AudioClip* c = nullptr) {
        auto* s = Entity::Create("source")->AddComponent<AudioSource>();
        s->clip = c ? c : clip.get();
        return s;
    }
    // How many frames a source plays before it reads as stopped.
    int FramesPlaying(AudioSource* s) {
        int frames = 0;
        // The limit ends the loop for a source that never stops, which then fails on its frame
        // count instead of hanging.
        while (s->isPlaying() && frames < 1000) {
            app.Step();
            ++frames;
        }
        return frames;
    }

    Application app;
    std::unique_ptr<AudioClip> clip = AudioClip::Create("tap", 3528, 1, 44100);   // 0.08 s
    // One second, or 60 frames, so a test can stop partway through it.
    std::unique_ptr<AudioClip> longClip = AudioClip::Create("long", 44100, 1, 44100);
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByPitch) {
    struct Case {
        float pitch;
        int frames;  // ceil(0.08 / pitch * 60)
    };
    // A voice that ends within a frame still reads as playing until that frame has run, so counts
    // round up: 0.08 * 60 = 4.8 gives 5, half of it, 2.4, gives 3, and twice it, 9.6, gives 10.
    for (const Case& c : {Case{1.0f, 5}, Case{2.0f, 3}, Case{0.5f, 10}}) {
        AudioSource* s = MakeSource();
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->isPlaying());
        EXPECT_EQ(FramesPlaying(s), c.frames) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
    // At scale 0 game time stands still, yet the clip must still end after its usual 5 frames.
    Time::SetTimeScale(0);
    AudioSource* s = MakeSource();
    s->Play();
    EXPECT_EQ(FramesPlaying(s), 5);
}

TEST_F(AudioSourceTest, LoopingPlaysUntilStoppedAndItsTimeWraps) {
    AudioSource* s = MakeSource();
    s->loop = true;
    s->Play();
    app.RunFrames(100);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_LT(s->time(), clip->length());
    // 100 frames are 1.6667 s. Twenty whole rounds of 0.08 s take 1.6 s, which leaves a time of
    // about 0.0667 s.
    EXPECT_NEAR(s->time(), std::fmod(100.0 / 60.0, 0.08), 1e-4);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    AudioSource* s = MakeSource(longClip.get());
    s->Play();
    app.RunFrames(30);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    // These frames must not count: the time stays at the 0.5 s reached before the pause, and the
    // 30 frames left of the clip are still to be played afterwards.
    app.RunFrames(100);
    EXPECT_NEAR(s->time(), 0.5f, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(FramesPlaying(s), 30);
}

// Pausing a source that plays nothing (never played, or stopped) leaves it stopped: it is not paused, and
// UnPause resumes nothing, so a caller that asks plays it instead.
TEST_F(AudioSourceTest, PauseOnASourceThatPlaysNothingLeavesItStopped) {
    AudioSource* s = MakeSource(longClip.get());
    s->Pause();
    EXPECT_FALSE(s->isPaused());
    s->UnPause();
    EXPECT_FALSE(s->isPlaying());
    // The same again for a source that has played before, since Stop must not leave behind
    // anything that Pause could hold.
    s->Play();
    s->Stop();
    s->Pause();
    EXPECT_FALSE(s->isPaused()) << "stopped, then paused";
    s->PlayOneShot(Ref<AudioClip>(longClip.get()));
    EXPECT_TRUE(s->isPlaying()) << "a one-shot is not held by a pause that held nothing";
}

TEST_F(AudioSourceTest, PlayRestartsAndStopStopsOneShotsToo) {
    AudioSource* s = MakeSource(longClip.get());
    s->Play();
    app.RunFrames(30);
    s->Play();
    EXPECT_NEAR(s->time(), 0.0f, 1e-6);
    s->PlayOneShot(Ref<AudioClip>(clip.get()));
    EXPECT_EQ(s->clip, longClip.get()) << "a one-shot leaves the clip alone";
    // One voice for the clip and one for the one-shot. A third would mean that the second Play had
    // left the first voice running.
    EXPECT_EQ(app.GetService<AudioSystem>().Backend().ActiveVoiceCount(), 2);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(app.GetService<AudioSystem>().Backend().ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotAloneKeepsTheSourcePlaying) {
    AudioSource* s = MakeSource(nullptr);
    // MakeSource turns null into the default clip, so the clip has to be cleared here.
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying()) << "no clip, nothing plays";
    s->PlayOneShot(Ref<AudioClip>(clip.get()));
    EXPECT_EQ(FramesPlaying(s), 5);
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerReachTheVoice) {
    std::vector<VoiceSettings> log;
    // The backend is swapped before Play, so the voice's first settings are recorded too.
    app.GetService<AudioSystem>().SetBackend(std::make_unique<RecordingBackend>(log));
    AudioSource* s = MakeSource(longClip.get());
    s->volume = 0.5f;
    s->pitch = 1.2f;
    s->Play();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(log[0].pitch, 1.2f);

    s->mute = true;
    // A change to a playing source is sent on the next frame, not when the field is set.
    app.Step();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FLOAT_EQ(log[1].volume, 0.0f);
    app.Step();
    EXPECT_EQ(log.size(), 2u) << "unchanged settings are not sent again";

    s->mute = false;
    AudioListener::SetVolume(0.5f);
    s->PlayOneShot(Ref<AudioClip>(clip.get()), 0.5f);
    // The source's volume, the listener's volume and the one-shot's own scale multiply: 0.5 * 0.5
    // * 0.5 = 0.125. No frame has run since the one-shot began, so the last entry is its own.
    EXPECT_FLOAT_EQ(log.back().volume, 0.125f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabledAndDisablingStops) {
    Entity* e = Entity::Create("music");
    // The entity is switched off first so that the clip and loop can be set before the source is
    // enabled; activating it then starts the music without a call to Play.
    e->SetActive(false);
    auto* s = e->AddComponent<AudioSource>();
    s->clip = longClip.get();
    s->loop = true;
    EXPECT_FALSE(s->isPlaying());
    e->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    e->SetActive(false);
    EXPECT_FALSE(s->isPlaying());

    // Enabling a second time shows that the flag is read on each enable, not just the first.
    s->playOnAwake = false;
    e->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ReplacingTheBackendEndsTheOldVoices) {
    AudioSource* s = MakeSource(longClip.get());
    s->Play();
    // The source still holds a voice from the old backend. It must read as stopped, and a new Play
    // must start a voice in the new one.
    app.GetService<AudioSystem>().SetBackend(std::make_unique<SimulatedAudioBackend>());
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, ADestroyedClipDoesNotPlay) {
    AudioSource* s = MakeSource();
    // The source still refers to the clip when it is destroyed, so Play has to notice that it is
    // gone.
    clip.reset();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
