/*
 * Drives on-screen buttons through injected taps in a headless application and checks their
 * feedback: scale punch, haptic, press sound, wobbles and graphic effects, and the switches for
 * sound, haptics and music. The fixture boots the device services, steps once so that they start,
 * and builds a canvas; a helper then adds a button whose Didov turns clicks into feedback. Tween
 * results depend on the frames run, so tests sample the scale frame by frame and allow spare
 * frames before checking the resting value. Haptic counts are cleared before the action under
 * test, since they add up over the whole test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "DeviceFixture.h"
#include "tests/support/TempContent.h"
#include "engine/assets/Resources.h"
#include "engine/device/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "Plinth/GameplaySettings/GameplaySettingsButton.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/Music/MusicManager.h"
#include "Plinth/SFX/SFXManager.h"
#include "Plinth/UI/Buttons/Didov.h"
#include "Plinth/UI/Buttons/ToggleButton.h"

using Engine::HapticPreset;
using Marlow::Plinth::GameplaySettings::GameplaySettingsButton;
using Marlow::Plinth::GameplaySettings::GameplaySettingsManager;
using Marlow::Plinth::Music::MusicManager;
using Marlow::Plinth::SFX::SFXManager;
using Marlow::Plinth::UI::ButtonSettings;
using Marlow::Plinth::UI::Didov;
using Marlow::Plinth::UI::ToggleButton;

namespace {

// The middle of the 540 x 960 screen set in SetUp; both the default button and the default tap use
// it.
constexpr glm::vec2 Centre{270, 480};

class ButtonFixture : public DeviceFixture {
protected:
    // The base SetUp has to come first, because it creates the application that Boot and Step work
    // on.
    void SetUp() override {
        DeviceFixture::SetUp();
        Engine::Screen::SetSize(540, 960);
        Engine::Screen::ResetSafeArea();
        Boot();
        app->Step();  // the services have started
        canvas = Engine::Entity::CreateUI("Canvas");
        canvas->AddComponent<Engine::UI::Canvas>();
    }

    // A 100 x 100 button centred at `centre`; fields of Didov are set before it wakes.
    Didov* MakeButton(glm::vec2 centre = Centre, glm::vec3 scale = glm::vec3(1.0f), bool wobble = false,
                      bool wobbleOnce = false) {
        Engine::Entity* entity = Engine::Entity::CreateUI("Play", canvas->GetTransform());
        // Components added to an inactive entity do not wake until it is activated below, which
        // leaves time to fill in the fields.
        entity->SetActive(false);
        Engine::RectTransform* rect = entity->GetRectTransform();
        // With both anchors at the canvas corner, anchoredPosition counts from there, so buttons
        // and taps share the same coordinates.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = {100, 100};
        rect->localScale = scale;
        entity->AddComponent<Engine::UI::Image>();
        entity->AddComponent<Engine::UI::Button>();
        Didov* didov = entity->AddComponent<Didov>();
        didov->isWobble = wobble;
        didov->isWobbleOnce = wobbleOnce;
        entity->SetActive(true);
        return didov;
    }

    // Press and release are queued together and handled in a single Step, so a tap also advances
    // the tweens' time by one frame.
    void Tap(glm::vec2 at = Centre) {
        Engine::Input::InjectPointerDown(at);
        Engine::Input::InjectPointerUp(at);
        app->Step();
    }

    Engine::Haptics& Haptics() { return app->GetService<Engine::Haptics>(); }
    // Pool channels playing the button press sound.
    int PressSounds() {
        const auto& channels = SFXManager::Instance()->SoundChannels();
        // The clip is tested before its path is read, as a channel may have none. The file name
        // alone is compared, so the content folder does not matter.
        return static_cast<int>(std::count_if(channels.begin(), channels.end(), [](const auto& c) {
            return c->isPlaying() && c->clip && c->clip->FilePath().filename() == "ButtonPress.wav";
        }));
    }
    // The tests use uniform scales, so one axis is enough to follow a tween.
    static float X(const Didov* didov) { return didov->GetTransform()->localScale.x; }

    // Belongs to the current application; after a Restart it has to be replaced, because the old
    // entity is gone with the old application.
    Engine::Entity* canvas = nullptr;
};

TEST_F(ButtonFixture, ClickPunchesAndPlaysThePressHapticAndSound) {
    Didov* didov = MakeButton();
    EXPECT_EQ(didov->Button()->transition, Engine::UI::Button::Transition::None) << "the punch is the only feedback";
    Haptics().ClearPlays();
    Tap();
    EXPECT_EQ(Haptics().PlayCount(HapticPreset::MediumImpact), 1);
    EXPECT_EQ(PressSounds(), 1);
    float largest = X(didov);
    // The peak may fall between two frames, so the largest sample is compared with a threshold
    // below and not with an exact value.
    for (int i = 0; i < 6; ++i) {
        app->Step();
        largest = std::max(largest, X(didov));
    }
    EXPECT_GT(largest, 1.05f) << "the scale is punched up";
    app->RunFrames(10);
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(1.0f));
}

TEST_F(ButtonFixture, QuickClicksEachPunchAndTheButtonEndsAtItsStartingScale) {
    Didov* didov = MakeButton(Centre, glm::vec3(2.0f));
    Haptics().ClearPlays();
    // The clicks come two frames apart, while earlier punches may still be running. If a new punch
    // took the enlarged scale of the moment as its base, the button would settle above 2.
    for (int i = 0; i < 3; ++i) {
        Tap();
        app->Step();
    }
    EXPECT_EQ(Haptics().PlayCount(HapticPreset::MediumImpact), 3);
    app->RunFrames(20);
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(2.0f));
}

TEST_F(ButtonFixture, SecondDidovOnAButtonRemovesItself) {
    Didov* didov = MakeButton();
    Engine::LogCapture log;
    didov->GetEntity()->AddComponent<Didov>();
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "already has a Didov"), 1);
    // The duplicate is still present when its warning is logged; it is gone after the next frame,
    // hence the Step before counting.
    app->Step();
    EXPECT_EQ(didov->GetEntity()->GetComponents<Didov>().size(), 1u);
    Haptics().ClearPlays();
    Tap();
    EXPECT_EQ(Haptics().TotalPlayCount(), 1) << "one click, one haptic";
}

TEST_F(ButtonFixture, NonInteractableButtonGivesNoFeedback) {
    Didov* didov = MakeButton();
    // The tap lands on the button as usual, so silence and an unchanged scale must come from this
    // flag.
    didov->Button()->interactable = false;
    Haptics().ClearPlays();
    Tap();
    app->RunFrames(3);
    EXPECT_EQ(Haptics().TotalPlayCount(), 0);
    EXPECT_EQ(PressSounds(), 0);
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(1.0f));
}

TEST_F(ButtonFixture, SoundAndHapticsSwitchedOffLeaveOnlyThePunch) {
    Didov* didov = MakeButton();
    // Settings are addressed by the name of the service they switch, and Toggle flips the current
    // value, so the same calls further down turn them on again.
    GameplaySettingsManager::Instance()->Toggle("SFXManager");
    GameplaySettingsManager::Instance()->Toggle("HapticsManager");
    Haptics().ClearPlays();
    Tap();
    app->Step();
    EXPECT_EQ(Haptics().TotalPlayCount(), 0);
    EXPECT_EQ(PressSounds(), 0);
    // The punch depends on neither setting, so the scale must already have moved two frames after
    // the click.
    EXPECT_NE(didov->GetTransform()->localScale, glm::vec3(1.0f));

    GameplaySettingsManager::Instance()->Toggle("SFXManager");
    GameplaySettingsManager::Instance()->Toggle("HapticsManager");
    // Lets the first punch finish. The counts were not cleared again, so the single haptic below
    // also shows that the muted tap added none.
    app->RunFrames(20);
    Tap();
    EXPECT_EQ(Haptics().TotalPlayCount(), 1);
    EXPECT_EQ(PressSounds(), 1);
}

TEST_F(ButtonFixture, OwnSettingsWithoutAPressClipGivePunchAndHapticOnly) {
    Didov* didov = MakeButton();
    ButtonSettings own;  // no press sound
    // A preset other than the MediumImpact of the shared settings, so the count below shows which
    // settings were used.
    own.pressHaptic = HapticPreset::Selection;
    didov->CustomSettings = &own;
    didov->OverrideGlobalSettings = true;
    Haptics().ClearPlays();
    Engine::LogCapture log;
    Tap();
    app->Step();
    EXPECT_EQ(Haptics().PlayCount(HapticPreset::Selection), 1);
    EXPECT_EQ(PressSounds(), 0);
    EXPECT_NE(didov->GetTransform()->localScale, glm::vec3(1.0f));
    // A press sound left out of the settings is a valid choice and must not be reported as
    // missing.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ButtonFixture, LoopingWobbleTopScaleIsAbsolute) {
    Didov* didov = MakeButton(Centre, glm::vec3(2.0f), true);
    float smallest = X(didov), largest = X(didov);
    for (int i = 0; i < 90; ++i) {
        app->Step();
        smallest = std::min(smallest, X(didov));
        largest = std::max(largest, X(didov));
    }
    // The wobble swings between the starting scale and a fixed 1.08. For a button at 2 that target
    // is the smaller end; were it a factor, the scale would rise to 2 x 1.08 = 2.16.
    EXPECT_NEAR(smallest, 1.08f, 1e-3f);
    EXPECT_NEAR(largest, 2.0f, 1e-3f);
    ASSERT_TRUE(didov->WobbleTween().has_value());
    EXPECT_TRUE(didov->WobbleTween()->IsPlaying()) << "it loops without end";
}

TEST_F(ButtonFixture, DisableAndEnableRestartsTheSameWobbleFromItsStart) {
    Didov* didov = MakeButton(Centre, glm::vec3(1.0f), true);
    app->RunFrames(20);
    // A copied handle to the same sequence, kept so that it can be compared with what the button
    // holds after being enabled again.
    const auto sequence = *didov->WobbleTween();
    didov->GetEntity()->SetActive(false);
    EXPECT_FALSE(sequence.IsPlaying()) << "paused while disabled";
    didov->GetEntity()->SetActive(true);
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(1.0f));
    EXPECT_EQ(*didov->WobbleTween(), sequence) << "no second sequence";
    EXPECT_TRUE(sequence.IsPlaying());
    // Twenty frames had passed before the pause and no Step follows the enabling, so a time near
    // zero means a rewind and not a resume.
    EXPECT_LT(sequence.Elapsed(), 0.02f);
}

TEST_F(ButtonFixture, OneShotWobbleRunsFromScaleDownToUpAndBack) {
    Didov* didov = MakeButton(Centre, glm::vec3(1.0f), false, true);
    app->Step();
    // The one-shot begins below the resting scale, unlike the looping wobble, so the first frame
    // is already clearly smaller than 1.
    EXPECT_LT(X(didov), 0.85f) << "starts from the scale-down";
    float largest = 0;
    for (int i = 0; i < 30; ++i) {
        app->Step();
        largest = std::max(largest, X(didov));
    }
    EXPECT_NEAR(largest, 1.08f, 1e-3f);
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(1.0f));
    // The button still holds the handle after the end, but the tween behind it is no longer
    // active. The 31 frames run so far cover its whole length.
    EXPECT_FALSE(didov->WobbleOnceTween()->IsActive()) << "it plays once (0.9 x 0.5 s)";
}

TEST_F(ButtonFixture, WobbleOnceAfterWobbleLeavesOnlyTheOneShot) {
    Didov* didov = MakeButton();
    didov->SetWobble(true);
    app->RunFrames(10);
    // Copied beforehand, because SetWobbleOnce empties the button's own handle and the old loop
    // could not be asked afterwards whether it had stopped.
    const auto looping = *didov->WobbleTween();
    didov->SetWobbleOnce(true);
    EXPECT_FALSE(didov->isWobble);
    EXPECT_TRUE(didov->isWobbleOnce);
    EXPECT_FALSE(didov->WobbleTween().has_value());
    EXPECT_FALSE(looping.IsPlaying());
    EXPECT_TRUE(didov->WobbleOnceTween()->IsPlaying());
    // Long enough for the one-shot to finish; a loop still running would pull the scale away from
    // 1.
    app->RunFrames(40);
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(1.0f));
    didov->GetEntity()->SetActive(false);
    didov->GetEntity()->SetActive(true);
    EXPECT_FALSE(didov->WobbleTween().has_value()) << "a forgotten looping wobble does not come back on enable";
}

TEST_F(ButtonFixture, GrayscaleAndShinyNeverCoexist) {
    Didov* didov = MakeButton();
    // Stored settings are copied into the effect when it is created, so they are set before it is
    // switched on. The same holds for the grayscale factor below.
    didov->shinySettings.m_Width = 0.4f;
    didov->SetShiny(true);
    ASSERT_NE(didov->ShinyEffect(), nullptr);
    EXPECT_FLOAT_EQ(didov->ShinyEffect()->width, 0.4f);

    // Capture begins after the first effect is on, so what it counts comes from the changes that
    // follow.
    Engine::LogCapture log;
    didov->grayscaleSettings.m_EffectFactor = 0.7f;
    didov->SetGrayscale(true);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning,
                        "New effect component can't coexist with UIShiny component which is already set on this button. "
                        "Removing the UIShiny."),
              1);
    // Checked without a Step: the old effect has to be gone at once, as both must not be on the
    // graphic even for one frame.
    EXPECT_EQ(didov->GetComponent<Engine::UI::UIShiny>(), nullptr);
    EXPECT_FALSE(didov->isShiny);
    ASSERT_EQ(didov->GetEntity()->GetComponents<Engine::UI::UIEffect>().size(), 1u);
    EXPECT_EQ(didov->GrayscaleEffect()->effectMode, Engine::UI::UIEffect::EffectMode::Grayscale);
    EXPECT_FLOAT_EQ(didov->GrayscaleEffect()->effectFactor, 0.7f);

    didov->SetShiny(true);
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Warning, "coexist with UIEffect component"), 1);
    EXPECT_EQ(didov->GetComponent<Engine::UI::UIEffect>(), nullptr);
    EXPECT_EQ(didov->GetEntity()->GetComponents<Engine::UI::UIShiny>().size(), 1u);

    didov->SetShiny(false);
    EXPECT_EQ(didov->GetComponent<Engine::UI::UIShiny>(), nullptr);
    // Still the two warnings from the two swaps; switching an effect off without a successor adds
    // none.
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Warning), 2);
}

TEST_F(ButtonFixture, EffectSettingsApplyOnlyToAnEffectThatIsThere) {
    Didov* didov = MakeButton();
    Marlow::Plinth::UI::GrayscaleEffectSettings half;
    half.m_EffectFactor = 0.5f;
    // Neither creates the effect nor remembers the value for later: the stored factor is still 1
    // when checked below.
    didov->SetGrayscaleSettings(half);  // no effect yet: nothing
    EXPECT_EQ(didov->GetComponent<Engine::UI::UIEffect>(), nullptr);
    didov->SetGrayscale(true);
    didov->SetGrayscaleSettings(half);
    EXPECT_FLOAT_EQ(didov->GrayscaleEffect()->effectFactor, 0.5f);
    EXPECT_FLOAT_EQ(didov->grayscaleSettings.m_EffectFactor, 1.0f) << "the stored settings stay";

    // Disabling and enabling must pick up the effect already on the entity, so that the button's
    // pointer and the component stay the same object.
    didov->SetEnabled(false);
    didov->SetEnabled(true);
    EXPECT_EQ(didov->GrayscaleEffect(), didov->GetComponent<Engine::UI::UIEffect>()) << "found again on enable";
}

TEST_F(ButtonFixture, MissingButtonSettingsAreReportedAndTheFrameGoesOn) {
    TempContent empty;
    Engine::Resources::SetContentRoot(empty.Root());
    // Settings loaded before the root moved could still be served from memory; unloading makes the
    // button look for them in the empty folder.
    Engine::Resources::UnloadUnusedAssets();
    Didov* didov = MakeButton();
    Engine::LogCapture log;
    Tap();
    app->Step();
    EXPECT_GE(log.CountContaining(Engine::LogLevel::Error, "ButtonSettings"), 1);
    // The punch is described by the missing settings, so without them the scale stays put.
    EXPECT_EQ(didov->GetTransform()->localScale, glm::vec3(1.0f));
}

// Adds buttons that show and switch a setting: ToggleButton holds the two sprites,
// GameplaySettingsButton holds the name of the setting, and the Image shows the outcome.
class SettingsButtonTest : public ButtonFixture {
protected:
    GameplaySettingsButton* MakeSettingsButton(const std::string& setting, glm::vec2 centre) {
        Didov* didov = MakeButton(centre);
        // The entity is already active here, so these components get their fields after being
        // added; the tests run a Step before they read the sprite.
        auto* toggle = didov->GetEntity()->AddComponent<ToggleButton>();
        toggle->OnImage = &onSprite;
        toggle->OffImage = &offSprite;
        auto* button = didov->GetEntity()->AddComponent<GameplaySettingsButton>();
        button->gameplaySettings = setting;
        return button;
    }
    const Engine::Sprite* Shown(GameplaySettingsButton* button) {
        return button->GetComponent<Engine::UI::Image>()->sprite.Get();
    }
    // Components point at these sprites. TearDown destroys the application before the fixture's
    // members go, so the pointers do not outlive them.
    Engine::Sprite onSprite{"On", 64, 64};
    Engine::Sprite offSprite{"Off", 64, 64};
};

TEST_F(SettingsButtonTest, MusicButtonShowsOnThenATapSwitchesTheMusicOff) {
    GameplaySettingsButton* music = MakeSettingsButton("MusicManager", Centre);
    // Same setting, but 280 pixels lower, so the taps at the centre do not reach it.
    GameplaySettingsButton* other = MakeSettingsButton("MusicManager", {270, 200});
    app->Step();
    EXPECT_EQ(Shown(music), &onSprite);
    ASSERT_TRUE(MusicManager::Instance()->Source()->isPlaying());

    Tap();
    EXPECT_EQ(Shown(music), &offSprite);
    EXPECT_FALSE(MusicManager::Instance()->Source()->isPlaying());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Engine::Prefs::GetInt("MusicManager", -1), 0);
    EXPECT_EQ(Shown(other), &onSprite) << "a click refreshes only its own button";
    // Makes buttons read their setting again, which brings the untouched one into line.
    GameplaySettingsManager::Instance()->RefreshSettings();
    EXPECT_EQ(Shown(other), &offSprite);

    Tap();
    EXPECT_EQ(Shown(music), &onSprite);
    EXPECT_TRUE(MusicManager::Instance()->Source()->isPlaying());
}

TEST_F(SettingsButtonTest, StoredOffShowsTheOffSpriteAtStart) {
    Engine::Prefs::SetInt("SFXManager", 0);
    // Keeps the preferences store but replaces the application, so the services start with the
    // stored 0. The canvas from SetUp is gone with the old application and is made anew.
    Restart();
    canvas = Engine::Entity::CreateUI("Hud");
    canvas->AddComponent<Engine::UI::Canvas>();
    GameplaySettingsButton* sound = MakeSettingsButton("SFXManager", Centre);
    app->Step();
    EXPECT_EQ(Shown(sound), &offSprite);
}

}  // namespace
