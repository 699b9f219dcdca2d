// The confirm and cancel controls: where they sit when created, which buttons a slide moves, and when
// a slide's routine ends, on the engine's frame clock.
#include <gtest/gtest.h>

#include "Trellis/UI/Controls/ConfirmCancelControls.h"
#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace {

using Marlow::Trellis::UI::ConfirmCancelControls;
using Marlow::Trellis::UI::ConfirmCancelControlsSettings;

// Build places two buttons at their shown positions and then creates the controls over them. The
// tests read the anchored positions back, either after an instant move, after a fixed number of
// frames, or after a routine that FramesUntilDone has timed.
class ConfirmCancelControlsTest : public ::testing::Test {
protected:
    ConfirmCancelControlsTest() { Engine::Log::SetEchoToStderr(false); }

    // Reset shown at X = -120, confirm at X = 140 (both with Y = 30) before the component is created.
    void Build(float hideDistance = 300.0f) {
        // The controls are given a pointer to this member, so the distance is set here before they
        // are created.
        settings.controlsHideDistance = hideDistance;
        Engine::ConstructionScope scope;
        Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
        canvas->AddComponent<Engine::UI::Canvas>();
        Engine::Entity* holder = Engine::Entity::CreateUI("Controls", canvas->GetTransform());
        // The buttons get their places before the controls exist, because the controls take those
        // places as the shown ones and then move the buttons away.
        reset = Button(holder, "Reset", -120.0f);
        confirm = Button(holder, "Confirm", 140.0f);
        controls = holder->AddComponent<ConfirmCancelControls>();
        controls->OverrideGlobalSettings = true;
        controls->CustomSettings = &settings;
        controls->resetButton = reset;
        controls->confirmButton = confirm;
    }

    static Engine::UI::Button* Button(Engine::Entity* holder, const char* name, float x) {
        Engine::Entity* entity = Engine::Entity::CreateUI(name, holder->GetTransform());
        entity->GetRectTransform()->anchoredPosition = {x, 30.0f};
        entity->GetRectTransform()->sizeDelta = {100.0f, 60.0f};
        return entity->AddComponent<Engine::UI::Button>();
    }

    static glm::vec2 At(Engine::UI::Button* button) { return button->GetEntity()->GetRectTransform()->anchoredPosition; }

    // Runs the routine on the controls and returns how many frames it took to end.
    int FramesUntilDone(Engine::Routine routine, int limit = 120) {
        // The flag is the only sign that the routine has ended; the wrapper coroutine below sets
        // it after awaiting the routine.
        bool done = false;
        // The lambda captures nothing and takes both values as parameters. Parameters are kept in
        // the coroutine's own frame, while captures would be lost with the temporary lambda at the
        // end of this statement.
        controls->StartCoroutine([](Engine::Routine inner, bool& flag) -> Engine::Routine {
            co_await std::move(inner);
            flag = true;
        }(std::move(routine), done));
        for (int frame = 0; frame < limit; ++frame) {
            // The flag is checked before stepping, so a routine that ends without needing a frame
            // counts as 0.
            if (done) return frame;
            app.Step();
        }
        // The last step may have finished the routine, hence one more check; -1 means it was still
        // running at the limit.
        return done ? limit : -1;
    }

    Engine::Application app;
    ConfirmCancelControlsSettings settings;
    Engine::UI::Button* reset = nullptr;
    Engine::UI::Button* confirm = nullptr;
    ConfirmCancelControls* controls = nullptr;
};

TEST_F(ConfirmCancelControlsTest, StartHiddenAtTheHideDistanceAndRememberTheirShownPlaces) {
    Build();
    // The hide distance is a position and not an offset: reset goes to -300, not to -120 - 300 =
    // -420, and confirm to the same distance on the positive side. Y is left alone.
    EXPECT_EQ(At(reset), glm::vec2(-300.0f, 30.0f));
    EXPECT_EQ(At(confirm), glm::vec2(300.0f, 30.0f));
    EXPECT_EQ(controls->ResetButtonInitialXPosition(), -120.0f);
    EXPECT_EQ(controls->ConfirmButtonInitialXPosition(), 140.0f);
    EXPECT_EQ(controls->ResetButton(), reset);
    EXPECT_EQ(controls->ConfirmButton(), confirm);
}

TEST_F(ConfirmCancelControlsTest, ShowingOnlyTheResetButtonSlidesItBackInTheAppearTime) {
    Build();
    app.Step();
    // The first argument chooses the reset button and the second the confirm button. 0.3 s at 60
    // frames a second is 18 frames.
    const int frames = FramesUntilDone(controls->ShowRoutine(true, false));
    // 0.3 s at 60 frames a second, give or take the frame the routine starts in.
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 20);
    EXPECT_FLOAT_EQ(At(reset).x, -120.0f);
    EXPECT_EQ(At(reset).y, 30.0f) << "only X moves";
    EXPECT_EQ(At(confirm).x, 300.0f) << "the confirm button was not chosen";
}

TEST_F(ConfirmCancelControlsTest, HalfwayThroughASlideTheButtonIsBetweenItsPlaces) {
    Build();
    app.Step();
    // The controls are created hidden, so they are put in their shown places first to give the
    // slide a distance to cover.
    controls->InstantShow();
    controls->Hide();
    // Nine frames are 0.15 s, half of the slide. The checks ask only for a place strictly between
    // the two ends, so they do not depend on the easing.
    for (int i = 0; i < 9; ++i) app.Step();
    EXPECT_LT(At(reset).x, -120.0f);
    EXPECT_GT(At(reset).x, -300.0f);
    EXPECT_GT(At(confirm).x, 140.0f);
    EXPECT_LT(At(confirm).x, 300.0f);
    // With these, 29 frames or about 0.48 s have passed, which is more than the 0.3 s the slide
    // takes.
    for (int i = 0; i < 20; ++i) app.Step();
    EXPECT_FLOAT_EQ(At(reset).x, -300.0f);
    EXPECT_FLOAT_EQ(At(confirm).x, 300.0f);
}

TEST_F(ConfirmCancelControlsTest, InstantMovesTouchOnlyTheChosenButtons) {
    Build(500.0f);
    app.Step();
    controls->InstantShow(true, true);
    // Only confirm is hidden, so reset must keep the place the previous call gave it.
    controls->InstantHide(false, true);
    EXPECT_EQ(At(confirm).x, 500.0f);
    EXPECT_EQ(At(reset).x, -120.0f);
    controls->InstantShow(false, true);
    EXPECT_EQ(At(confirm).x, 140.0f);
    EXPECT_EQ(At(reset).x, -120.0f);
}

TEST_F(ConfirmCancelControlsTest, ASlideOfNoButtonsEndsAtOnce) {
    Build();
    app.Step();
    EXPECT_LE(FramesUntilDone(controls->HideRoutine(false, false)), 2) << "the empty slide ends at the next tween update";
    // Neither button was chosen, so reset is still where creation put it.
    EXPECT_EQ(At(reset).x, -300.0f);
}

}  // namespace
