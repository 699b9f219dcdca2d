// Gesture hints over engine frames: shown at once the first time in a phase and remembered, later only
// after the delay with a fade, counted per phase, and cancelled by a hide during the delay.
#include <gtest/gtest.h>

#include <memory>

#include "Trellis/Levels/LevelPhase.h"
#include "Trellis/UI/Tutorial/Tutorial.h"
#include "Trellis/UI/Tutorial/TutorialManager.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsBackend.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "Plinth/SafeArea/SafeArea.h"
#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"

namespace {

using namespace Marlow::Trellis::UI;

// A phase whose entry routine ends at once. The tests need it only as the owner of a hint, since
// its entity's name forms the first half of the key under which the hint is remembered.
class StillPhase : public Marlow::Trellis::Levels::LevelPhase {
protected:
    Engine::Routine OnEnter() override { co_return; }
};

// One manager with a single tap hint, two phases to show it in, and counters on the hint's events.
// Preferences live in memory for the length of a test, so what one test remembers cannot change
// the first show in another.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Use hands back the back-end it replaces, which is kept here so that TearDown can put it
        // back.
        previousPrefs = Engine::Prefs::Use(std::make_unique<Engine::MemoryPrefsBackend>());
        Engine::Screen::SetSize(540, 960);
        Engine::ConstructionScope scope;
        Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* holder = Engine::Entity::CreateUI("Tutorials", canvas->GetTransform());
        manager = holder->AddComponent<TutorialManager>();
        Engine::Entity* hint = Engine::Entity::CreateUI("TapHint", holder->GetTransform());
        tap = hint->AddComponent<Tutorial>();
        // The listeners are added while the scope is open, early enough to count the hide that
        // happens as the hint is created.
        tap->OnShow.AddListener([this] { ++shows; });
        tap->OnHide.AddListener([this] { ++hides; });
        manager->TapTutorial.Reset(tap);
        play = Engine::Entity::Create("Play")->AddComponent<StillPhase>();
        tally = Engine::Entity::Create("Tally")->AddComponent<StillPhase>();
    }
    void TearDown() override {
        // The application ends first, while the in-memory preferences are still in place, and only
        // then does the earlier back-end return. This order is why app is held by pointer.
        app.reset();
        Engine::Prefs::Use(std::move(previousPrefs));
    }

    float Alpha() const { return tap->GetComponent<Engine::UI::CanvasGroup>()->alpha; }

    std::unique_ptr<Engine::PrefsBackend> previousPrefs;
    std::unique_ptr<Engine::Application> app = std::make_unique<Engine::Application>();
    TutorialManager* manager = nullptr;
    Tutorial* tap = nullptr;
    StillPhase* play = nullptr;
    StillPhase* tally = nullptr;
    int shows = 0;
    int hides = 0;
};

TEST_F(TutorialTest, AHintStartsHiddenWithItsPartsAndItsSafeArea) {
    EXPECT_FALSE(tap->IsShowing());
    EXPECT_EQ(hides, 1) << "hidden once as it is created";
    EXPECT_NE(tap->GetComponent<Engine::Animator>(), nullptr);
    EXPECT_NE(manager->GetComponent<Marlow::Plinth::SafeArea::SafeArea>(), nullptr);
    // The key is the phase's entity name, a slash and the hint's entity name.
    EXPECT_EQ(tap->KeyFor(play), "Play/TapHint");
}

TEST_F(TutorialTest, TheFirstShowIsImmediateAndTheNextWaitsThenFadesIn) {
    manager->ShowTapTutorial(play);
    EXPECT_TRUE(tap->IsShowing());
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(Engine::Prefs::GetInt("Play/TapHint"), 1) << "remembered under the phase's key";
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    manager->HideTapTutorial();
    EXPECT_FALSE(tap->IsShowing());
    manager->ShowTapTutorial(play);
    // The two runs bracket the delay: 100 frames are 1.67 s, just short of 1.7 s, and 104 are 1.73
    // s, just past it.
    app->RunFrames(100);  // 1.67 s
    EXPECT_FALSE(tap->IsShowing()) << "a repeated hint waits 1.7 s";
    EXPECT_EQ(shows, 1);
    app->RunFrames(4);
    EXPECT_TRUE(tap->IsShowing());
    EXPECT_EQ(shows, 2);
    EXPECT_LT(Alpha(), 0.2f) << "and fades in";
    // By now about 0.4 s of the 0.75 s fade has passed, so the wide bounds hold without fixing the
    // exact curve.
    app->RunFrames(22);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 0.95f) << "still fading";
    app->RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "fully in after 0.75 s";
}

TEST_F(TutorialTest, TheSameHintInAnotherPhaseIsNewThere) {
    manager->ShowTapTutorial(play);
    manager->HideTapTutorial();
    manager->ShowTapTutorial(tally);
    EXPECT_TRUE(tap->IsShowing()) << "shown at once in the tally phase";
    EXPECT_EQ(Engine::Prefs::GetInt("Tally/TapHint"), 1);
}

TEST_F(TutorialTest, AHideDuringTheDelayCancelsTheHint) {
    // Writing the key by hand stands in for an earlier show, so the hint takes the delayed way
    // while the counter is still at zero.
    Engine::Prefs::SetInt("Play/TapHint", 1);  // shown on an earlier run
    manager->ShowTapTutorial(play);
    // One second is inside the 1.7 s delay. The 120 frames after the hide bring the total to 3 s,
    // well past the moment the hint would have appeared.
    app->RunFrames(60);
    manager->HideTapTutorial();
    app->RunFrames(120);
    EXPECT_FALSE(tap->IsShowing());
    EXPECT_EQ(shows, 0) << "OnShow is never raised";
    // The fade never began, so the alpha was not lowered.
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
}

TEST_F(TutorialTest, AManagerWithoutTheHintSaysSo) {
    Engine::LogCapture log;
    // Only the tap hint was assigned in SetUp, so asking for the pinch hint meets an empty
    // reference and throws.
    EXPECT_THROW(manager->ShowPinchTutorial(play), Engine::MissingReferenceError);
}

}  // namespace
