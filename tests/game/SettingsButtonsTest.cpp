// The HUD's settings switches, pressed where they are on screen.
#include "tests/game/GameFixture.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "Plinth/GameplaySettings/GameplaySettingsButton.h"
#include "Plinth/Music/MusicManager.h"

namespace {

using Marlow::Plinth::GameplaySettings::GameplaySettingsButton;
using Marlow::Plinth::Music::MusicManager;

class SettingsButtonsTest : public GameFixture {
protected:
    glm::vec2 SwitchOnScreen(const std::string& setting) const {
        for (GameplaySettingsButton* button : Engine::FindObjectsOfType<GameplaySettingsButton>())
            if (button->gameplaySettings == setting) return ScreenRect(button->GetEntity()->GetRectTransform()).center();
        ADD_FAILURE() << "no switch for " << setting;
        return {-1.0f, -1.0f};
    }
    Engine::AudioSource& Music() const { return *MusicManager::Instance()->Source(); }
};

// The music was off at start-up, so it was never played: switching it on must start it, not resume a
// pause that never had anything to hold.
TEST_F(SettingsButtonsTest, MusicSwitchedOnAfterAStartWithMusicOffPlays) {
    Engine::Prefs::SetInt("MusicManager", 0);
    StartGame();
    app->RunFrames(3);
    ASSERT_FALSE(Music().isPlaying());
    EXPECT_FALSE(Music().isPaused()) << "a source that never played is not paused";

    TapAt(SwitchOnScreen("MusicManager"));
    EXPECT_EQ(Engine::Prefs::GetInt("MusicManager", -1), 1);
    EXPECT_TRUE(Music().isPlaying()) << "switched on, the music plays";
    app->RunFrames(60);
    EXPECT_GT(Music().time(), 0.9f);

    // Off and on again within the run still resumes where it was.
    TapAt(SwitchOnScreen("MusicManager"));
    EXPECT_FALSE(Music().isPlaying());
    const float pausedAt = Music().time();
    app->RunFrames(30);
    TapAt(SwitchOnScreen("MusicManager"));
    EXPECT_TRUE(Music().isPlaying());
    EXPECT_NEAR(Music().time(), pausedAt, 0.05f);
}

}  // namespace
