/*
 * Tests the background music, whose source is set up from MusicSettings when the manager is
 * created but stays silent until the stored gameplay setting is applied in the first step.
 * Switching off pauses the track, switching on resumes it, and the choice is kept under
 * "MusicManager" for the next run. Tests that bring their own content set the content root before
 * Boot, because the settings are read during it.
 */
#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "tests/support/TempContent.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/Music/MusicManager.h"

using Marlow::Plinth::GameplaySettings::GameplaySettingsManager;
using Marlow::Plinth::Music::MusicManager;

namespace {

class MusicManagerTest : public DeviceFixture {
protected:
    // Looked up on every call, so it also finds the new run's source after a Restart.
    Engine::AudioSource& Music() { return *MusicManager::Instance()->Source(); }
};

TEST_F(MusicManagerTest, MusicLoopsFromTheSettingsOnceTheStoredStateIsApplied) {
    Boot();
    ASSERT_NE(MusicManager::Instance(), nullptr);
    EXPECT_FALSE(Music().isPlaying()) << "creating the manager does not start the music";
    EXPECT_NE(Music().clip, nullptr);
    EXPECT_EQ(Music().clip->FilePath().filename(), "Music.wav");
    EXPECT_TRUE(Music().loop);
    EXPECT_FALSE(Music().playOnAwake);
    app->Step();
    EXPECT_TRUE(Music().isPlaying()) << "a first run has music on";
    // 31 seconds at 60 frames a second. A track that did not loop would have ended by then.
    app->RunFrames(60 * 31);  // longer than the track
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(MusicManagerTest, SwitchingOffPausesAndOnResumesWhereItWas) {
    Boot();
    app->RunFrames(60);
    GameplaySettingsManager::Instance()->Toggle("MusicManager");
    EXPECT_FALSE(Music().isPlaying());
    const float pausedAt = Music().time();
    // 60 frames are about one second of music, less a little for the start.
    EXPECT_GT(pausedAt, 0.9f);
    // A source that was merely muted would move on by another second here, far beyond the
    // tolerance of 0.02 s, which is about one frame.
    app->RunFrames(60);
    GameplaySettingsManager::Instance()->Toggle("MusicManager");
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_NEAR(Music().time(), pausedAt, 0.02f) << "the music resumes rather than restarting";
}

TEST_F(MusicManagerTest, OffIsRememberedByTheNextRun) {
    Boot();
    app->Step();
    GameplaySettingsManager::Instance()->Toggle("MusicManager");
    EXPECT_EQ(Engine::Prefs::GetInt("MusicManager", -1), 0);

    Restart();
    // The stored 0 is applied in the first of these frames; the others show that nothing starts
    // the music afterwards.
    app->RunFrames(3);
    EXPECT_FALSE(Music().isPlaying());
    EXPECT_FALSE(GameplaySettingsManager::Instance()->IsEnabled("MusicManager"));
}

TEST_F(MusicManagerTest, NoClipOrZeroVolumeOnlyWarns) {
    TempContent content;
    // Sets both causes of silence at once, since each has a warning of its own and both must
    // appear.
    content.WriteAsset("MusicSettings", R"({"type": "MusicSettings", "audioClip": null, "masterVolume": 0})");
    Engine::Resources::SetContentRoot(content.Root());
    // Opened before Boot so that warnings given while the manager is created are counted as well.
    Engine::LogCapture log;
    Boot();
    app->RunFrames(2);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "MusicSettings::AudioClip is null. Set it if you want to hear some music"), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "MusicSettings::MasterVolume is 0. If you are not hearing any music, this is why!"),
              1);
    EXPECT_FALSE(Music().isPlaying());
    // Off and on again without a clip: the test passes if neither call throws.
    GameplaySettingsManager::Instance()->Toggle("MusicManager");
    GameplaySettingsManager::Instance()->Toggle("MusicManager");
}

TEST_F(MusicManagerTest, MissingSettingsAreReportedByNameAndTheGameGoesOn) {
    TempContent empty;
    Engine::Resources::SetContentRoot(empty.Root());
    Engine::LogCapture log;
    Boot();
    app->RunFrames(2);
    // At least one, since more than one reader may report the same missing asset.
    EXPECT_GE(log.CountContaining(Engine::LogLevel::Error, "'MusicSettings' is missing"), 1);
    EXPECT_GE(log.CountContaining(Engine::LogLevel::Error, "'SFXSettings' is missing"), 1);
    // The manager must exist even without its settings, with a source that simply does not play.
    ASSERT_NE(MusicManager::Instance(), nullptr);
    EXPECT_FALSE(Music().isPlaying());
}

}  // namespace
