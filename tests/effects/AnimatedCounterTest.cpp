/*
 * Checks a counting label by running it frame by frame on a headless application and reading the
 * text and scale it leaves behind. The fixture puts the label and the counter on one UI entity. A
 * test starts a count as a coroutine, often wrapped in another that raises a flag when the count
 * ends, then steps the application and compares what the label shows. Expected frame counts follow
 * from frames of 1/60 s, so half a second is about 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "Trellis/UI/Flash/AnimatedCounter.h"
#include "Trellis/UI/Flash/AnimatedCounterSettings.h"

using Marlow::Trellis::UI::AnimatedCounter;
using Marlow::Trellis::UI::AnimatedCounterSettings;

namespace {

class AnimatedCounterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Entity* entity = Engine::Entity::CreateUI("Progress");
        label = entity->AddComponent<Engine::UI::Text>();
        label->GetTransform()->localScale = restingScale;
        counter = entity->AddComponent<AnimatedCounter>();
        counter->Text = label;
    }

    // Runs frames until the routine ends, recording each text the label shows; the frames it took.
    int RunCount(Engine::Routine routine, std::vector<std::string>& shown) {
        bool done = false;
        counter->StartCoroutine(Finish(std::move(routine), &done));
        // Starting the coroutine already puts the first number on the label, so it is recorded
        // before any frame runs.
        shown = {label->text};
        int frames = 0;
        // The limit of 600 frames, ten seconds, turns a count that never ends into a failed check
        // instead of a hang.
        while (!done && frames < 600) {
            app.Step();
            ++frames;
            // Only changes are recorded: a number held for several frames appears once, while one
            // that came back would appear again and break the expected order.
            if (shown.back() != label->text) shown.push_back(label->text);
            if (label->GetTransform()->localScale != restingScale) sawShake = true;
        }
        return frames;
    }
    // The flag belongs to the caller and is written through the pointer, so it must outlive this
    // coroutine. The routine is taken by value and so lives in this coroutine's own frame while it
    // is awaited.
    static Engine::Routine Finish(Engine::Routine routine, bool* done) {
        co_await std::move(routine);
        *done = true;
    }

    Engine::Application app;
    // The axes differ and x and y are not one, so a count that restored a uniform or unit scale
    // would fail the comparison.
    const glm::vec3 restingScale{2.0f, 1.5f, 1.0f};
    Engine::UI::Text* label = nullptr;
    AnimatedCounter* counter = nullptr;
    bool sawShake = false;
};

TEST_F(AnimatedCounterTest, CountingShowsEveryNumberInRisingOrderThenRestsAtItsScale) {
    std::vector<std::string> shown;
    const int frames = RunCount(counter->Count(0, 3, 0.5f, Engine::Ease::Linear, "{0} of 3"), shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"0 of 3", "1 of 3", "2 of 3", "3 of 3"}));
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_TRUE(sawShake) << "the scale shakes while counting";
    EXPECT_EQ(label->GetTransform()->localScale, restingScale);
}

TEST_F(AnimatedCounterTest, CountingDownAndTheEasePaceTheNumbers) {
    // OutExpo reaches most of the way early: after a fifth of the time it shows far more than a fifth.
    std::vector<std::string> shown;
    bool done = false;
    // After 12 of 60 frames the usual OutExpo curve is at 1 - 2^-2 = 0.75, so the label shows
    // about 25. A linear count would still show 80.
    counter->StartCoroutine(Finish(counter->Count(100, 0, 1.0f, Engine::Ease::OutExpo), &done));
    app.RunFrames(12);
    EXPECT_LT(std::stoi(label->text), 30);
    app.RunFrames(50);
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text, "0");
}

TEST_F(AnimatedCounterTest, TheShortCountUsesTheSettingsDurationAndEase) {
    AnimatedCounterSettings own;
    own.duration = 1.0f;
    own.ease = Engine::Ease::InExpo;  // slow start: little shown after half the time
    counter->OverrideGlobalSettings = true;
    counter->CustomSettings = &own;
    bool done = false;
    counter->StartCoroutine(Finish(counter->Count(0, 100, "{0}%"), &done));
    EXPECT_EQ(label->text, "0%");
    // At half time the usual InExpo curve is at 2^-5, about 0.03, so roughly 3 is shown where a
    // linear count shows 50. std::stoi stops at the percent sign.
    app.RunFrames(30);
    EXPECT_LT(std::stoi(label->text), 10);
    EXPECT_FALSE(done);
    app.RunFrames(32);
    EXPECT_TRUE(done);
    EXPECT_EQ(label->text, "100%");

    // The content's global settings: half a second.
    counter->OverrideGlobalSettings = false;
    std::vector<std::string> shown;
    // CustomSettings still points at the one-second settings, which would take about 60 frames; 30
    // shows that the flag decides which settings apply.
    EXPECT_NEAR(RunCount(counter->Count(0, 5), shown), 30, 1);
    EXPECT_EQ(shown.back(), "5");
}

TEST_F(AnimatedCounterTest, ANewCountEndsTheRunningOneAndTheScaleStillComesBack) {
    counter->StartCoroutine(counter->Count(0, 50, 1.0f, Engine::Ease::Linear));
    app.RunFrames(7);
    ASSERT_NE(label->GetTransform()->localScale, restingScale) << "mid-shake";
    std::vector<std::string> shown;
    // This count starts while the scale is displaced. If it took that scale as the one to restore,
    // the final comparison would fail.
    RunCount(counter->Count(10, 12, 0.3f, Engine::Ease::Linear), shown);
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "11", "12"}));
    // These frames run well past the 60 that the first count would have needed, so any late write
    // from it would show.
    app.RunFrames(60);
    EXPECT_EQ(label->text, "12") << "the first count wrote nothing more";
    EXPECT_EQ(label->GetTransform()->localScale, restingScale);
}

TEST_F(AnimatedCounterTest, ResetShowsZeroThroughTheFormatAndStopsACount) {
    counter->ResetCounter("Level {0} done");
    EXPECT_EQ(label->text, "Level 0 done");

    counter->StartCoroutine(counter->Count(0, 9, 0.5f, Engine::Ease::Linear));
    app.RunFrames(10);
    counter->ResetCounter();
    EXPECT_EQ(label->text, "0");
    EXPECT_EQ(label->GetTransform()->localScale, restingScale);
    // With the 10 frames before the reset this passes the count's 30-frame end, so a count that
    // had survived would now show 9.
    app.RunFrames(40);
    EXPECT_EQ(label->text, "0");
}

TEST_F(AnimatedCounterTest, ACounterWithoutALabelSaysSo) {
    counter->Text = nullptr;
    EXPECT_THROW(counter->ResetCounter(), Engine::MissingReferenceError);
    // Called directly, the error reaches the caller as an exception; raised inside the coroutine,
    // it is expected in the log instead, exactly once.
    Engine::LogCapture log;
    counter->StartCoroutine(counter->Count(0, 3));
    app.Step();
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "has no label to count on (set 'Text')"), 1);
}

TEST_F(AnimatedCounterTest, ACountWhoseLabelIsDestroyedEndsInsteadOfWaitingForever) {
    // This counter sits on its own entity, so destroying the label's entity leaves the counter and
    // its coroutine alive to notice the loss.
    auto* elsewhere = Engine::Entity::Create("Counter")->AddComponent<AnimatedCounter>();
    elsewhere->Text = label;
    bool done = false;
    elsewhere->StartCoroutine(Finish(elsewhere->Count(0, 100, 1.0f, Engine::Ease::Linear), &done));
    app.RunFrames(10);
    Engine::Object::Destroy(label->GetEntity());
    // Only 13 of the count's 60 frames have passed, so the flag can be up only because the label
    // is gone.
    app.RunFrames(3);
    EXPECT_TRUE(done);
}

}  // namespace
