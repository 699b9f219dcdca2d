/*
 * Runs real clips through the SDL mixer backend and checks that voices still end by the engine's
 * frame count. A pitched one-time clip must finish after a few frames, while a looping one is
 * paused, resumed and stopped.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"

using namespace Engine;

namespace {

// SDL's dummy audio driver: a real mixer with no sound card.
TEST(MixerAudioBackendTest, PlaysRealClipsAndKeepsTheEngineClock) {
    Log::SetEchoToStderr(false);
    // Must be set before the mixer opens its device; the 1 replaces a driver already chosen in the
    // environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Application app;
    RegisterAudioAssetLoaders();
    if (!Audio::UseMixerBackend()) GTEST_SKIP() << "no SDL audio, not even the dummy driver";

    auto* tap = Entity::Create("tap")->AddComponent<AudioSource>();
    tap->clip = Resources::Load<AudioClip>("audio/TileTap.wav");
    tap->pitch = 1.5f;  // resampled copy
    tap->Play();
    auto* music = Entity::Create("music")->AddComponent<AudioSource>();
    music->clip = Resources::Load<AudioClip>("audio/Music.wav");
    music->loop = true;
    music->Play();

    EXPECT_TRUE(tap->isPlaying());
    // Three frames, 0.05 s, would fall short of the 0.0533 s the clip lasts at this pitch.
    app.RunFrames(4);  // 0.0667 s >= 0.08 / 1.5
    EXPECT_FALSE(tap->isPlaying());
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    music->Stop();
    // The tap ended by itself and the music was stopped, so neither may still hold a voice.
    EXPECT_EQ(app.GetService<AudioSystem>().Backend().ActiveVoiceCount(), 0);
}

}  // namespace
