// The flash behaviour, run on both members of the family: the framework's FlashEffect (its own overlay)
// and the game's FlashEffectFix (an overlay set up as the scene does).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "FlashTestScene.h"
#include "Game/Effects/FlashEffectFix.h"
#include "Trellis/UI/Flash/FlashEffect.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"

using Marlow::Trellis::UI::FlashEffect;
using Marlow::Trellis::UI::FlashEffectSettings;

namespace {

// Declared without a body, so a type added to the list below needs its own specialisation or the
// tests will not link.
template <typename TFlash>
TFlash* MakeFlash();
template <>
FlashEffectFix* MakeFlash<FlashEffectFix>() {
    return MakeSceneFlash();
}
template <>
FlashEffect* MakeFlash<FlashEffect>() {
    return FlashEffect::CreateIfDoesntExist(true);
}

// Holds the routines of a test.
class Runner : public Engine::Component {};

// The wait is taken by value, so it lives in this coroutine's frame for as long as it is awaited.
// The flag is the caller's and must outlive the coroutine.
Engine::Routine MarkWhenDone(Engine::detail::WaitAwaiter wait, bool* done) {
    co_await wait;
    *done = true;
}

// Each test body is compiled and run once per member of the family. The base class depends on the
// type parameter, which is why the tests reach its members through this.
template <typename TFlash>
class FlashFamilyTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    // Reads through the image, so it must not be called once the image has been destroyed.
    float Alpha() const { return flash->flashEffectImage->color.a; }
    bool Shown() const { return flash->canvas->IsEnabled(); }

    // Must stay declared before the flash: members are initialised in order, and building the
    // flash needs a current application.
    Engine::Application app;
    TFlash* flash = MakeFlash<TFlash>();
};

using FlashMembers = ::testing::Types<FlashEffect, FlashEffectFix>;
TYPED_TEST_SUITE(FlashFamilyTest, FlashMembers);

// The default flash fades in for 0.2 s, holds for 0.2 s and fades out for 0.3 s, which puts its
// boundaries at frames 12, 24 and 42.
TYPED_TEST(FlashFamilyTest, DefaultFlashCoversAtPointTwoHoldsToPointFourAndIsGoneAtPointSeven) {
    this->app.Step();
    EXPECT_FALSE(this->Shown()) << "hidden before any flash";

    this->flash->Flash();
    EXPECT_TRUE(this->Shown());
    EXPECT_FLOAT_EQ(this->Alpha(), 0.0f) << "starts transparent";
    EXPECT_TRUE(this->flash->IsFlashing());
    EXPECT_TRUE(this->flash->IsFlashingIn());

    int frame = 0;
    // Targets are absolute frames counted from the start of the flash, and only the difference is
    // run: going from frame 6 to frame 11 runs 5. Targets must therefore rise.
    auto runTo = [&](int target) {
        this->app.RunFrames(target - frame);
        frame = target;
    };
    runTo(FramesOf(0.1f));
    EXPECT_GT(this->Alpha(), 0.0f);
    EXPECT_LT(this->Alpha(), 1.0f);
    // Boundaries are checked a frame or so to either side, because summed frame times may cross
    // them one frame early or late.
    runTo(FramesOf(0.2f) - 1);
    EXPECT_TRUE(this->flash->IsFlashingIn());
    runTo(FramesOf(0.2f) + 1);
    EXPECT_FLOAT_EQ(this->Alpha(), 1.0f);
    EXPECT_FALSE(this->flash->IsFlashingIn());
    EXPECT_TRUE(this->flash->IsFlashing());
    runTo(FramesOf(0.4f) - 1);
    EXPECT_FLOAT_EQ(this->Alpha(), 1.0f) << "still holding";
    // Two frames past the boundary leave room for one frame of drift and still at least one step
    // of fading.
    runTo(FramesOf(0.4f) + 2);
    EXPECT_LT(this->Alpha(), 1.0f) << "fading out";
    runTo(FramesOf(0.7f) - 1);
    EXPECT_TRUE(this->flash->IsFlashing());
    EXPECT_TRUE(this->Shown());
    runTo(FramesOf(0.7f) + 1);
    EXPECT_FALSE(this->flash->IsFlashing());
    EXPECT_FALSE(this->Shown());
    EXPECT_FLOAT_EQ(this->Alpha(), 0.0f);
}

TYPED_TEST(FlashFamilyTest, EachOverloadTakesItsDurationsAndColourFromTheRightPlace) {
    FlashEffectSettings own;  // the component's settings
    // The two settings differ in fade-in, hold and colour, so a value taken from the wrong place
    // changes a result below.
    own.inDuration = 0.25f;
    own.stayDuration = 0.1f;
    own.outDuration = 0.1f;
    own.color = {0, 0, 1, 1};
    FlashEffectSettings given;  // passed to the call
    given.inDuration = 0.5f;
    given.stayDuration = 0.2f;
    given.outDuration = 0.1f;
    given.color = {1, 0, 0, 1};
    this->flash->settings = &own;

    struct Case {
        std::string call;
        float inDuration;
        float totalDuration;
        Engine::Color color;
    };
    // Totals are fade-in plus hold plus fade-out: 0.25 + 0.1 + 0.1 = 0.45 for the component's
    // settings and 0.5 + 0.2 + 0.1 = 0.8 for the given ones. The third call brings its own
    // durations but no colour, so it keeps the component's blue.
    const std::vector<Case> cases = {
        {"Flash()", 0.25f, 0.45f, own.color},
        {"Flash(settings)", 0.5f, 0.8f, given.color},
        {"Flash(in, stay, out)", 0.4f, 0.6f, own.color},
        {"Flash(in, stay, out, color)", 0.3f, 0.5f, {0, 1, 0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        if (c.call == "Flash()") this->flash->Flash();
        if (c.call == "Flash(settings)") this->flash->Flash(given);
        if (c.call == "Flash(in, stay, out)") this->flash->Flash(0.4f, 0.1f, 0.1f);
        // Full cover means reaching the alpha of the colour, here 0.5, not necessarily one.
        if (c.call == "Flash(in, stay, out, color)") this->flash->Flash(0.3f, 0.1f, 0.1f, {0, 1, 0, 0.5f});
        int frames = 0;
        while (this->flash->IsFlashingIn() && frames < 200) {
            this->app.Step();
            ++frames;
        }
        EXPECT_NEAR(frames, FramesOf(c.inDuration), 1);
        // Copied at the moment of full cover, before the fade-out changes the image's alpha.
        const Engine::Color covered = this->flash->flashEffectImage->color;
        EXPECT_FLOAT_EQ(covered.r, c.color.r);
        EXPECT_FLOAT_EQ(covered.g, c.color.g);
        EXPECT_FLOAT_EQ(covered.b, c.color.b);
        EXPECT_FLOAT_EQ(covered.a, c.color.a);
        // The frame counter carries on from the fade-in, so it ends at the total. Running to idle
        // also matters for the next case, whose call would otherwise return this flash.
        while (this->flash->IsFlashing() && frames < 200) {
            this->app.Step();
            ++frames;
        }
        EXPECT_NEAR(frames, FramesOf(c.totalDuration), 1);
        EXPECT_FALSE(this->Shown());
    }
}

TYPED_TEST(FlashFamilyTest, ASecondFlashDuringAFlashReturnsTheRunningOneUnchanged) {
    Engine::Sequence first = this->flash->Flash();
    this->app.RunFrames(FramesOf(0.3f));  // holding
    // Had these arguments been used, the image would be red, with no green, and the flash would
    // last 360 frames.
    Engine::Sequence second = this->flash->Flash(2.0f, 2.0f, 2.0f, {1, 0, 0, 1});
    EXPECT_EQ(second, first);
    EXPECT_FLOAT_EQ(this->Alpha(), 1.0f) << "not restarted";
    EXPECT_FLOAT_EQ(this->flash->flashEffectImage->color.g, 1.0f) << "still the first flash's white";
    // 18 + 25 = 43 frames, one past the end of the first flash at 42.
    this->app.RunFrames(FramesOf(0.4f) + 1);
    EXPECT_FALSE(this->flash->IsFlashing()) << "ends when the first flash ends";
}

TYPED_TEST(FlashFamilyTest, KillingTheFlashReturnsToIdleAtOnceFromAnyState) {
    // The three moments fall on frames 3, 18 and 33: in the fade-in, in the hold and in the
    // fade-out.
    for (float killAt : {0.05f, 0.3f, 0.55f}) {
        SCOPED_TRACE(killAt);
        Engine::Sequence running = this->flash->Flash();
        this->app.RunFrames(FramesOf(killAt));
        ASSERT_TRUE(this->flash->IsFlashing());
        running.Kill();
        EXPECT_FALSE(this->flash->IsFlashing());
        EXPECT_FALSE(this->flash->IsFlashingIn());
        EXPECT_FALSE(this->Shown());
        // This call really starts a flash, and the frames after it let that flash finish.
        // Otherwise the next round would be handed the leftover one.
        EXPECT_NE(this->flash->Flash(), running) << "a new flash can start";
        this->app.RunFrames(FramesOf(0.7f) + 1);
    }
}

TYPED_TEST(FlashFamilyTest, FlashInWaitsForFullCoverAndRestartsOnlyAFlashPastItsFadeIn) {
    struct Case {
        const char* state;
        float flashAlreadyRunning;  // seconds; negative: no flash running
        float expectedWait;         // seconds until the wait ends
        bool expectRestart;
    };
    // A flash in its fade-in is kept, so only the rest is waited for: 0.2 - 0.1 = 0.1 s, or 6
    // frames. Past the fade-in a new flash starts, and the wait is the full 0.2 s again.
    const Case cases[] = {
        {"idle", -1.0f, 0.2f, false},
        {"fading in", 0.1f, 0.1f, false},
        {"holding", 0.3f, 0.2f, true},
        {"fading out", 0.5f, 0.2f, true},
    };
    auto* runner = Engine::Entity::Create("Runner")->AddComponent<Runner>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Engine::Sequence before;
        if (c.flashAlreadyRunning >= 0.0f) {
            before = this->flash->Flash();
            this->app.RunFrames(FramesOf(c.flashAlreadyRunning));
        }
        const float alphaBefore = this->Alpha();
        bool covered = false;
        // FlashIn is evaluated before the coroutine starts, so any restart has already happened
        // when the checks below run, with no frame in between.
        runner->StartCoroutine(MarkWhenDone(this->flash->FlashIn(), &covered));
        if (c.expectRestart) {
            EXPECT_FLOAT_EQ(this->Alpha(), 0.0f) << "starts again from transparent";
            // Flash serves as a probe here: while a flash is running it returns that one without
            // disturbing it, so comparing handles tells whether FlashIn replaced the earlier
            // flash.
            EXPECT_NE(this->flash->Flash(), before);
        } else if (c.flashAlreadyRunning >= 0.0f) {
            EXPECT_FLOAT_EQ(this->Alpha(), alphaBefore);
            EXPECT_EQ(this->flash->Flash(), before);
        }
        EXPECT_TRUE(this->Shown());
        int frames = 0;
        while (!covered && frames < 200) {
            this->app.Step();
            ++frames;
        }
        EXPECT_NEAR(frames, FramesOf(c.expectedWait), 1);
        EXPECT_FLOAT_EQ(this->Alpha(), 1.0f);
        // After full cover 0.2 s of hold and 0.3 s of fade-out remain, 30 frames; 36 bring the
        // flash to idle for the next case.
        this->app.RunFrames(FramesOf(0.6f));
        ASSERT_FALSE(this->flash->IsFlashing());
    }
}

TYPED_TEST(FlashFamilyTest, TheOverlayIsDrawnAboveEveryCanvasAndCoversTheScreen) {
    Engine::Entity* hud = Engine::Entity::CreateUI("HUD");
    auto* hudCanvas = hud->AddComponent<Engine::UI::Canvas>();
    hudCanvas->sortingOrder = 30000;
    Engine::Entity* panel = Engine::Entity::CreateUI("Panel", hud->GetTransform());
    // Gives the draw list an item while the overlay is hidden, so that its last entry can be read
    // at all.
    panel->AddComponent<Engine::UI::Image>();
    // The template keyword is needed because the type of this depends on the type parameter;
    // without it the angle bracket would be read as less-than.
    auto& ui = this->app.template GetService<Engine::UI::UISystem>();

    this->app.Step();
    EXPECT_EQ(this->flash->canvas->sortingOrder, 32767);
    // Brings the draw list up to date before it is read. Items are in drawing order, so the last
    // one is on top.
    Engine::UI::Canvas::ForceUpdateCanvases();
    ASSERT_GT(ui.DrawCount(), 0u);
    EXPECT_NE(ui.DrawItem(ui.DrawCount() - 1).graphic.Get(), this->flash->flashEffectImage.Get()) << "hidden";

    this->flash->Flash();
    this->app.RunFrames(FramesOf(0.3f));
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::UI::UIDrawItem& top = ui.DrawItem(ui.DrawCount() - 1);
    EXPECT_EQ(top.graphic.Get(), this->flash->flashEffectImage.Get());
    EXPECT_FLOAT_EQ(top.color.a, 1.0f);
    const float width = static_cast<float>(Engine::Screen::width());
    const float height = static_cast<float>(Engine::Screen::height());
    // Corners 0 and 2 lie diagonally opposite, so for an upright rectangle these two fix the whole
    // area.
    EXPECT_NEAR(top.corners[0].x, 0.0f, 0.01f);
    EXPECT_NEAR(top.corners[0].y, 0.0f, 0.01f);
    EXPECT_NEAR(top.corners[2].x, width, 0.01f);
    EXPECT_NEAR(top.corners[2].y, height, 0.01f);
}

TYPED_TEST(FlashFamilyTest, AFlashStartedBeforeTheFirstFrameIsNotHiddenByIt) {
    // The component is new: its first-frame step has not run yet.
    this->flash->Flash();
    // The first frame normally hides the overlay, and must leave it alone when a flash is already
    // running.
    this->app.Step();
    EXPECT_TRUE(this->flash->IsFlashing());
    EXPECT_TRUE(this->Shown());
}

TYPED_TEST(FlashFamilyTest, AFlashWhoseImageIsDestroyedEndsHiddenAndTheNextCallSaysWhatIsMissing) {
    this->flash->Flash();
    this->app.RunFrames(5);
    // Only the image component is destroyed, so the canvas remains and can still be checked for
    // being hidden.
    Engine::Object::Destroy(this->flash->flashEffectImage.Get());
    // Just 7 of the flash's 42 frames have run, so it ends here because of the lost image and not
    // because its time is up.
    this->app.RunFrames(2);
    EXPECT_FALSE(this->flash->IsFlashing());
    EXPECT_FALSE(this->Shown());
    try {
        this->flash->Flash();
        ADD_FAILURE() << "Flash without an image must throw";
    } catch (const Engine::MissingReferenceError& e) {
        EXPECT_NE(std::string(e.what()).find("flashEffectImage"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(this->flash->IsFlashing());
}

TYPED_TEST(FlashFamilyTest, DestroyingTheComponentMidFlashHidesTheOverlay) {
    // Taken beforehand because the component is gone afterwards. The reference also tests false if
    // the canvas itself was destroyed.
    Engine::Ref<Engine::UI::Canvas> canvas = this->flash->canvas;
    this->flash->Flash();
    this->app.RunFrames(5);
    Engine::Object::Destroy(this->flash);
    // 35 frames in all is still short of the 42 a flash lasts, so one left running would keep the
    // overlay visible and fail the check.
    this->app.RunFrames(30);
    ASSERT_TRUE(canvas) << "the overlay is not the component's to destroy";
    EXPECT_FALSE(canvas->IsEnabled());
}

}  // namespace
