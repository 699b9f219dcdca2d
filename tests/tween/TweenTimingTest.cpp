/*
 * Checks the timing of single tweens: delays, loops, eases, callback order, playback control, time
 * scale, and handles that outlive their tween or their application. Most expected values follow
 * from the 1/60 s frame, so 30 frames are half of a one-second tween. Two helper components create
 * tweens at different points of a frame or wait on one from a routine. The longest test runs pairs
 * of equal tweens, one on the fast lane and one kept off it by an OnUpdate callback, through the
 * same action in mid-flight and demands identical writes and answers. The tests after it cover
 * empty, throwing and killing setters.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/routines/Routine.h"
#include "engine/tween/TweenManager.h"
#include "TweenFixture.h"

using namespace Engine;

namespace {

using TweenTiming = TweenTest;

TEST_F(TweenTiming, ValueFollowsTheFrameClockAndEndsExactly) {
    float v = 0;
    Tween t = Linear(v, 2.0f, 1.0f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(v, 0.0f);  // nothing moves before the first frame
    app.RunFrames(15);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // Elapsed reports time and not progress: 15 frames are 0.25 s, a quarter of the way to 2.
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5f);
    app.RunFrames(45);
    EXPECT_EQ(v, 2.0f);
    EXPECT_FALSE(t.IsActive());  // finished tweens are killed
    t.SetEase(Ease::InQuad).Kill();  // a dead handle takes calls quietly
    // A finished tween's handle answers 0 here and no longer the 1.0 it was built with.
    EXPECT_EQ(t.Duration(), 0.0f);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    app.RunFrames(30);
    // OutQuad is 1 - (1 - t)^2, which gives 1 - 0.25 = 0.75 at half time; a linear ease would give
    // 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-4f);
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
}

TEST_F(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
    float v = 0;
    Tween t = Linear(v, 20.0f, 0.5f).SetDelay(0.5f);
    app.RunFrames(10);
    EXPECT_EQ(v, 0.0f);
    v = 10;  // changed during the delay: the tween starts from here
    // Frame 30 ends the delay. The tween reads 10 there and covers half of the way to 20 by frame
    // 45.
    app.RunFrames(20);
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    app.RunFrames(15);
    EXPECT_NEAR(v, 15.0f, 1e-3f);
    // The delay does not count: 45 frames have run, but only the 15 after the delay show up.
    EXPECT_NEAR(t.Elapsed(), 0.25f, 1e-5f);
    app.RunFrames(15);
    EXPECT_EQ(v, 20.0f);
}

// One row of the loop table. The value is read after the given number of frames, and loops of -1
// run without end.
struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    int frames;
    float expected;
};

TEST_F(TweenTiming, LoopsRestartYoyoAndIncrementalAtKnownFrames) {
    // 0 -> 1 over 0.5 s, linear.
    const LoopCase cases[] = {
        {"restart mid second loop", LoopType::Restart, 2, 45, 0.5f},
        {"restart end", LoopType::Restart, 2, 60, 1.0f},
        {"yoyo end of first loop", LoopType::Yoyo, 2, 30, 1.0f},
        {"yoyo on the way back", LoopType::Yoyo, 2, 45, 0.5f},
        {"yoyo back home", LoopType::Yoyo, 2, 60, 0.0f},
        {"incremental second loop", LoopType::Incremental, 3, 45, 1.5f},
        {"incremental end", LoopType::Incremental, 3, 90, 3.0f},
        {"endless yoyo", LoopType::Yoyo, -1, 135, 0.5f},
    };
    // One loop is 30 frames. On the way back at frame 45, yoyo has gone up to 1 and half down
    // again. Incremental starts each loop where the last one ended, so frame 45 gives 1 + 0.5 and
    // three loops end at 3. Frame 135 is 4.5 loops in, and the fifth loop runs forwards, so the
    // endless yoyo is at 0.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float v = 0;
        Tween t = Linear(v, 1.0f, 0.5f).SetLoops(c.loops, c.type);
        app.RunFrames(c.frames);
        EXPECT_NEAR(v, c.expected, 1e-4f);
        // The tween's getter and setter refer to v, which goes out of scope with this pass. Any
        // row still playing, above all the endless one, would write to it in the next pass.
        t.Kill();
    }
}

TEST_F(TweenTiming, LeftoverTimeCarriesIntoTheNextLoop) {
    float v = 0;
    int steps = 0;
    // A loop of 0.1 s takes 6 frames, so frame 7 puts 1/60 s into the second loop, and 1/60
    // divided by 0.1 is 1/6. If the leftover were thrown away at the loop border, the values would
    // drift from the clock.
    Tween t = Linear(v, 1.0f, 0.1f).SetLoops(3).OnStepComplete([&] { ++steps; });
    app.RunFrames(7);  // 0.1167 s: one loop done, 0.0167 s into the second
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(t.CompletedLoops(), 1);
    EXPECT_NEAR(v, 1.0f / 6.0f, 1e-3f);
    // False leaves out the finished loops and gives the time within the current one.
    EXPECT_NEAR(t.Elapsed(false), 1.0f / 60.0f, 1e-4f);
    app.RunFrames(20);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, CallbacksRunInOrderAndOnKillOnce) {
    float v = 0;
    // Each loop lasts exactly one frame. Frame 1 gives start, update and step, frame 2 gives
    // update, step, complete and kill, and the last two frames must add nothing.
    Linear(v, 1.0f, 1.0f / 60.0f)
        .SetLoops(2)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] { log.push_back("update"); })
        .OnStepComplete([&] { log.push_back("step"); })
        .OnComplete([&] { log.push_back("complete"); })
        .OnKill([&] { log.push_back("kill"); });
    app.RunFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "update", "step", "update", "step", "complete", "kill"}));
}

TEST_F(TweenTiming, KillWithCompleteEndsTheValueAndWithoutLeavesIt) {
    float a = 0, b = 0;
    Tween ta = Linear(a, 10.0f, 1.0f).OnComplete([&] { log.push_back("a complete"); }).OnKill([&] { log.push_back("a kill"); });
    Tween tb = Linear(b, 10.0f, 1.0f).OnComplete([&] { log.push_back("b complete"); }).OnKill([&] { log.push_back("b kill"); });
    app.RunFrames(30);
    // Kill(true) goes to the end value and reports completion before the kill. Plain Kill leaves b
    // at the 5 it had reached and reports only the kill.
    ta.Kill(true);
    tb.Kill();
    EXPECT_EQ(a, 10.0f);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
    EXPECT_EQ(log, (std::vector<std::string>{"a complete", "a kill", "b kill"}));
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    app.RunFrames(30);
    EXPECT_NEAR(b, 5.0f, 1e-3f);
}

TEST_F(TweenTiming, PauseRestartRewindAndCompleteControlPlayback) {
    float v = 0;
    // Without auto-kill the tween survives its own end, so the later Restart still has something
    // to work on. The delay takes 15 frames, so the first 30 frames play only 0.25 s.
    Tween t = Linear(v, 1.0f, 1.0f).SetDelay(0.25f).SetAutoKill(false);
    int starts = 0;
    t.OnStart([&] { ++starts; });
    app.RunFrames(30);  // 0.25 s played
    t.Pause();
    app.RunFrames(30);
    EXPECT_NEAR(v, 0.25f, 1e-4f);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    app.RunFrames(15);
    EXPECT_NEAR(v, 0.5f, 1e-4f);
    // Rewind goes back to the start value at once and stays stopped until Play or Restart is
    // called.
    t.Rewind();
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();  // delay included again
    // One frame short of the 15-frame delay, so the value must not have moved. The next frame ends
    // the delay, and the 30 after it play half of the tween.
    app.RunFrames(14);
    EXPECT_EQ(v, 0.0f);
    app.RunFrames(1);
    app.RunFrames(30);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    // Passing through the delay again counts as a new start, while pausing and playing on does
    // not.
    EXPECT_EQ(starts, 2);
    t.Complete();
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(t.IsActive());  // no auto-kill: it waits at its end
    EXPECT_TRUE(t.IsComplete());
    // False skips the delay, so 15 frames already give 0.25.
    t.Restart(false);
    app.RunFrames(15);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
}

TEST_F(TweenTiming, CompleteDoesNothingOnEndlessLoops) {
    float v = 0;
    Tween t = Linear(v, 1.0f, 1.0f).SetLoops(-1);
    app.RunFrames(30);
    // Endless loops have no end to jump to, so the call is ignored and the tween plays on.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_TRUE(std::isinf(t.Duration()));
}

TEST_F(TweenTiming, SetUpdateTrueIgnoresTimeScale) {
    float scaled = 0, unscaled = 0;
    bool called = false;
    Linear(scaled, 1.0f, 0.5f);
    Linear(unscaled, 1.0f, 0.5f).SetUpdate(true);
    Tweens::DelayedCall(0.25f, [&] { called = true; }, true);
    // At time scale 0 only the two on unscaled time advance: half a second passes for them and
    // none for the scaled tween.
    Time::SetTimeScale(0);
    app.RunFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called);
    Time::SetTimeScale(2);
    // At scale 2, 15 frames count as 0.5 s, the whole of the scaled tween.
    app.RunFrames(15);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTiming, VectorAndQuaternionValuesThroughGettersAndSetters) {
    glm::vec2 uv{0, 0};
    glm::vec3 p{1, 1, 1};
    glm::quat q = EulerToQuat({0, 0, 170});
    Tweens::To([&] { return uv; }, [&](glm::vec2 v) { uv = v; }, glm::vec2(2, 4), 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return p; }, [&](glm::vec3 v) { p = v; }, glm::vec3(3, 1, -1), 1.0f).SetEase(Ease::Linear);
    // 170 to -170 degrees: the short way crosses 180, not 0.
    Tweens::To([&] { return q; }, [&](glm::quat v) { q = v; }, EulerToQuat({0, 0, -170}), 1.0f).SetEase(Ease::Linear);
    app.RunFrames(30);
    EXPECT_NEAR(uv.y, 2.0f, 1e-4f);
    EXPECT_NEAR(p.x, 2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Halfway along the 20 degree short way lies 180. The absolute value is taken because a
    // quaternion and its negative are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, EulerToQuat({0, 0, 180}))), 1.0f, 1e-5f);
}

TEST_F(TweenTiming, DelayedCallFiresOnceAfterItsTimeAndKillCancelsIt) {
    int a = 0, b = 0;
    Tweens::DelayedCall(0.5f, [&] { ++a; });
    Tween cancelled = Tweens::DelayedCall(0.5f, [&] { ++b; });
    // One frame before the call is due, which is the last chance to cancel the other one. Both
    // would fire on frame 30.
    app.RunFrames(29);
    EXPECT_EQ(a, 0);
    cancelled.Kill();
    app.RunFrames(1);
    EXPECT_EQ(a, 1);
    app.RunFrames(60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(TweenTiming, SnappingRoundsHalvesToEven) {
    float low = 2, high = 3;
    Linear(low, 3.0f, 1.0f).SetSnapping(true);
    Linear(high, 4.0f, 1.0f).SetSnapping(true);
    // 2.5 goes down to 2 and 3.5 goes up to 4, each to the even neighbour. Rounding halves away
    // from zero would give 3 for the first.
    app.RunFrames(30);  // both exactly halfway
    EXPECT_EQ(low, 2.0f);
    EXPECT_EQ(high, 4.0f);
}

TEST_F(TweenTiming, RelativeEndIsAddedToTheStartValue) {
    float v = 1;
    Linear(v, 10.0f, 0.5f).SetRelative().SetDelay(0.1f);
    // Changed before the delay is over, so the end is 5 + 10 = 15; the value at build time would
    // have given 11.
    v = 5;
    app.RunFrames(60);
    EXPECT_EQ(v, 15.0f);
}

TEST_F(TweenTiming, CustomEaseFunctionAndCurveShapeTheValue) {
    float f = 0, c = 0;
    Tweens::To([&] { return f; }, [&](float x) { f = x; }, 1.0f, 1.0f).SetEase([](float t) { return t * t * t; });
    // A curve that rises and comes back: the tween ends where the curve ends.
    Tweens::To([&] { return c; }, [&](float x) { c = x; }, 1.0f, 1.0f).SetEase(EaseCurve({{0, 0}, {0.5f, 1}, {1, 0}}));
    app.RunFrames(30);
    // Half time cubed is 0.125, while the curve has its peak of 1 at the same moment.
    EXPECT_NEAR(f, 0.125f, 1e-4f);
    EXPECT_NEAR(c, 1.0f, 1e-4f);
    app.RunFrames(30);
    EXPECT_EQ(f, 1.0f);
    EXPECT_NEAR(c, 0.0f, 1e-6f);
}

TEST_F(TweenTiming, KillingAndMakingTweensInsideCallbacksIsSafe) {
    float a = 0, b = 0, c = 0;
    Tween tb = Linear(b, 1.0f, 1.0f);
    Tween tc;
    Tween ta = Linear(a, 1.0f, 0.25f);
    // The callback refers to the variable ta, so the handle it kills is the one the test checks
    // later. a gains 1/15 a frame: 0.067 in frame 1 and 0.133 in frame 2, where the limit is
    // passed.
    ta.OnUpdate([&] {
        if (a >= 0.1f) ta.Kill();  // kills itself while it runs
    });
    ta.OnKill([&] {
        tb.Kill();
        tc = Linear(c, 1.0f, 0.5f);  // made during the tween stage
    });
    app.RunFrames(2);  // a passes 0.1 in frame 2
    EXPECT_FALSE(ta.IsActive());
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(tc.IsActive());
    // Made during the stage of frame 2: first advanced in frame 3.
    EXPECT_EQ(tc.Elapsed(), 0.0f);
    app.RunFrames(1);
    EXPECT_NEAR(tc.Elapsed(), 1.0f / 60.0f, 1e-6f);
}

// Makes one tween before the tween stage of its first frame and one after it, so that the test can
// compare how far each has come.
class MakesTweens : public Component {
public:
    float early = 0, late = 0;
    Tween earlyTween, lateTween;
    bool done = false;
    void Update() override {
        if (done) return;
        earlyTween = Engine::Tweens::To([this] { return early; }, [this](float v) { early = v; }, 1.0f, 1.0f);
    }
    void LateUpdate() override {
        if (done) return;
        // Set here and not in Update, because Update runs earlier in the frame and would otherwise
        // keep this method from making its tween.
        done = true;
        lateTween = Engine::Tweens::To([this] { return late; }, [this](float v) { late = v; }, 1.0f, 1.0f);
    }
};

TEST_F(TweenTiming, MadeBeforeTheTweenStageAdvancesThatFrameMadeAfterWaits) {
    auto* maker = Entity::Create("maker")->AddComponent<MakesTweens>();
    app.RunFrames(1);
    // The tween stage lies between Update and LateUpdate. The early tween gets a full step in the
    // frame it was made in, and the late one gets its first step a frame later.
    EXPECT_NEAR(maker->earlyTween.Elapsed(), 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(maker->lateTween.Elapsed(), 0.0f);
    app.RunFrames(1);
    EXPECT_NEAR(maker->lateTween.Elapsed(), 1.0f / 60.0f, 1e-6f);
}

TEST_F(TweenTiming, ThrowingSetterIsLoggedAndItsTweenDropped) {
    LogCapture capture;
    int calls = 0;
    Tween t = Tweens::To([] { return 0.0f; }, [&](float) {
        ++calls;
        throw std::runtime_error("setter broke");
    }, 1.0f, 1.0f);
    app.RunFrames(5);
    // The first write throws and the tween is dropped, so the other four frames never reach the
    // setter. The exception must not leave RunFrames either.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "setter broke"), 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, PooledSlotsAreReusedAndOldHandlesStayDead) {
    float v = 0;
    // With no duration the tween ends on the first frame, which frees its slot for the next one
    // made.
    Tween first = Linear(v, 1.0f, 0.0f);
    app.RunFrames(1);
    EXPECT_FALSE(first.IsActive());
    Tween second = Linear(v, 2.0f, 1.0f);
    EXPECT_EQ(second.Id().index, first.Id().index);  // the same slot
    EXPECT_FALSE(first.IsActive());
    // Both handles carry the same index now, so a call through the old one must not reach the new
    // tween. The handles have to compare unequal for the same reason.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
}

// Uses no fixture, because the fixture keeps an application alive for the whole test and this one
// has to outlive its own.
TEST(TweenHandleTest, HandleOutlivingItsApplicationIsInert) {
    Log::SetEchoToStderr(false);
    Tween t;
    {
        Application app;
        float v = 0;
        t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        EXPECT_TRUE(t.IsActive());
    }
    EXPECT_FALSE(t.IsActive());
    // Completing a live tween would write its end value to v, which is gone by now, so this call
    // has to do nothing at all.
    t.Kill(true);
    Application next;
    EXPECT_FALSE(t.IsActive());  // a new application's manager does not answer for it
}

}  // namespace

// Stand-ins for components the shortcuts work on.
struct Tinted : Component {
    Color color{0.2f, 0.4f, 0.6f, 1.0f};
};
struct Filled : Component {
    float fillAmount = 0.25f;
};
// A routine waiting on a tween asks it every frame whether it is done.
struct Waiting : Component {
    // The routine holds its own copy of the handle, so the caller's may go away. The event list is
    // only referred to and must live until the routine has resumed.
    Routine Await(Tween tween, std::vector<std::string>& events) {
        co_await tween.WaitForCompletion();
        // The frame number goes into the text, so two waits that end in different frames compare
        // as different events.
        events.push_back("resumed in frame " + std::to_string(Time::frameCount()));
    }
};

// A tween in mid-flight is advanced on the frame loop's fast lane, apart from its slot; one with an
// OnUpdate callback never is. For each kind of tween the lane takes (getter/setter tweens with or without
// a target, the shortcuts, transform tweens), and whatever a handle asks or does in mid-flight (its target
// destroyed too), both must write the same values, bit for bit, frame by frame, and report the same.
TEST(TweenFastLaneTest, ATweenInMidFlightWritesAndAnswersLikeOneOffTheLane) {
    // Every value a tween's setter was given, or its object's state after every frame, in order; and
    // what its callbacks reported.
    struct Written {
        std::vector<glm::vec4> values;
        std::vector<std::string> events;
        std::function<void(Written&)> sample;  // once a frame, for tweens writing to an object
        Object* target = nullptr;               // what "the target destroyed" destroys
    };
    // One way of making a tween. make is called twice per combination, once for each record, so it
    // has to create its own objects and may not share any between the two calls.
    struct Kind {
        const char* name;
        std::function<Tween(Written&)> make;
        bool lane = true;  // whether it runs on the lane once in mid-flight
    };
    // The setter keeps a reference to the record, so the record must stay in place while the tween
    // is alive.
    auto floatTo = [](Written& w) {
        return Tweens::To([] { return 0.0f; }, [&w](float x) { w.values.emplace_back(x, 0, 0, 0); }, 3.0f, 1.0f);
    };
    // A transform under a moved, turned and scaled parent, so world writes go through the parent.
    auto transform = [](Written& w, bool ui = false) {
        Entity* parent = Entity::Create("parent");
        parent->GetTransform()->localPosition = {10.0f, -2.0f, 1.0f};
        parent->GetTransform()->localRotation = EulerToQuat({0.0f, 0.0f, 30.0f});
        parent->GetTransform()->localScale = {2.0f, 0.5f, 1.0f};
        Entity* e = ui ? Entity::CreateUI("moved", parent->GetTransform()) : Entity::Create("moved", parent->GetTransform());
        Transform* t = e->GetTransform();
        t->localPosition = {1.0f, 2.0f, 3.0f};
        t->localRotation = EulerToQuat({10.0f, 20.0f, 30.0f});
        t->localScale = {1.5f, 1.0f, 0.5f};
        // The entity is what the destroying actions remove; its transform goes with it.
        w.target = e;
        // The sampler holds a Ref because some actions destroy the transform in the middle of a
        // run. A gone object gives one entry of -1 a frame, a live one three or more, so a
        // difference in when it dies also shows in the number of entries.
        w.sample = [r = Ref<Transform>(t)](Written& out) {
            if (!r) {
                out.values.emplace_back(-1.0f);
                return;
            }
            // Position, rotation and scale are recorded whichever of them the tween changes, so a
            // stray write to another one is caught as well.
            out.values.emplace_back(r->localPosition, 0.0f);
            out.values.emplace_back(r->localRotation.x, r->localRotation.y, r->localRotation.z, r->localRotation.w);
            out.values.emplace_back(r->localScale, 0.0f);
            if (auto* rect = dynamic_cast<RectTransform*>(r.Get())) out.values.emplace_back(rect->anchoredPosition, 0, 0);
        };
        return t;
    };
    auto tinted = [](Written& w) {
        Tinted* c = Entity::Create("tinted")->AddComponent<Tinted>();
        w.target = c;
        w.sample = [r = Ref<Tinted>(c)](Written& out) { out.values.push_back(r ? glm::vec4(r->color) : glm::vec4(-1.0f)); };
        return c;
    };
    const Kind kinds[] = {
        {"float, default ease", floatTo},
        {"linear", [&](Written& w) { return floatTo(w).SetEase(Ease::Linear); }},
        {"a curve of Evaluate", [&](Written& w) { return floatTo(w).SetEase(Ease::InOutSine); }},
        {"back with its overshoot", [&](Written& w) { return floatTo(w).SetEase(Ease::OutBack, 3.0f); }},
        {"elastic with amplitude and period",
         [&](Written& w) { return floatTo(w).SetEase(Ease::InOutElastic, 1.5f, 0.2f); }},
        {"colour", [](Written& w) {
             // One channel rises, two fall and blue ends at 0, with green going below zero, so
             // nothing may clamp the values on one path only.
             return Tweens::To([] { return glm::vec4(0.1f, 0.2f, 0.3f, 1.0f); },
                               [&w](glm::vec4 c) { w.values.push_back(c); }, glm::vec4(0.9f, -0.5f, 0.0f, 0.25f), 1.0f);
         }},
        // A setter with state of its own: it must be the one object called on both paths.
        {"setter counting its calls", [](Written& w) {
             // The count is written as the second component. If moving to the lane copied the
             // setter, the copy's count could fall out of step, and the values would differ even
             // where x agrees.
             return Tweens::To([] { return 0.0f; }, [&w, calls = 0](float x) mutable {
                 w.values.emplace_back(x, static_cast<float>(++calls), 0, 0);
             }, 3.0f, 1.0f);
         }},
        // Too big and not trivially copyable: kept in a std::function rather than in the writer.
        {"setter owning a string", [](Written& w) {
             return Tweens::To([] { return 0.0f; }, [&w, tag = std::string(40, 'x')](float x) {
                 // Reads the string's length on each write, so the captured string is really used
                 // and not just carried along.
                 w.values.emplace_back(x, static_cast<float>(tag.size()), 0, 0);
             }, 3.0f, 1.0f);
         }},
        {"FromFunctions", [](Written& w) {
             return Tweens::FromFunctions([] { return glm::vec4(1.0f); },
                                          [&w](const glm::vec4& v) { w.values.push_back(v); },
                                          glm::vec4(-2.0f, 4.0f, 0.5f, 1.0f), 1.0f);
         }},
        {"quaternion", [](Written& w) {
             return Tweens::To([] { return EulerToQuat({0.0f, 0.0f, 0.0f}); },
                               [&w](glm::quat q) { w.values.emplace_back(q.x, q.y, q.z, q.w); },
                               EulerToQuat({40.0f, 170.0f, -20.0f}), 1.0f);
         }},
        {"float with a target", [&](Written& w) {
             Entity* e = Entity::Create("target");
             w.target = e;
             return floatTo(w).SetTarget(e);
         }},
        {"ColorTo on a component", [&](Written& w) { return Tweens::ColorTo(tinted(w), Color(1.0f, 0.0f, 0.5f, 0.5f), 1.0f); }},
        {"Fade of a colour's alpha", [&](Written& w) { return Tweens::Fade(tinted(w), 0.1f, 1.0f); }},
        {"FillAmount", [](Written& w) {
             Filled* c = Entity::Create("filled")->AddComponent<Filled>();
             w.target = c;
             w.sample = [r = Ref<Filled>(c)](Written& out) { out.values.emplace_back(r ? r->fillAmount : -1.0f); };
             return Tweens::FillAmount(c, 0.75f, 1.0f);
         }},
        {"Move", [&](Written& w) { return Tweens::Move(transform(w), {4.0f, 5.0f, -6.0f}, 1.0f); }},
        {"MoveY", [&](Written& w) { return Tweens::MoveY(transform(w), 7.0f, 1.0f); }},
        {"Move snapping", [&](Written& w) { return Tweens::Move(transform(w), {4.0f, 5.0f, -6.0f}, 1.0f, true); }},
        {"LocalMove", [&](Written& w) { return Tweens::LocalMove(transform(w), {4.0f, 5.0f, -6.0f}, 1.0f); }},
        {"LocalMoveX", [&](Written& w) { return Tweens::LocalMoveX(transform(w), -3.0f, 1.0f).SetEase(Ease::Linear); }},
        {"Scale", [&](Written& w) { return Tweens::Scale(transform(w), 1.25f, 1.0f); }},
        {"ScaleZ", [&](Written& w) { return Tweens::ScaleZ(transform(w), 3.0f, 1.0f).SetEase(Ease::OutBack); }},
        {"Rotate", [&](Written& w) { return Tweens::Rotate(transform(w), glm::vec3(0.0f, 90.0f, 45.0f), 1.0f); }},
        {"LocalRotate", [&](Written& w) { return Tweens::LocalRotate(transform(w), glm::vec3(80.0f, 0.0f, 0.0f), 1.0f); }},
        {"AnchorPos", [&](Written& w) {
             // The cast holds because ui is true, which makes the entity through CreateUI and
             // gives it a rect transform.
             return Tweens::AnchorPos(static_cast<RectTransform*>(transform(w, true)), {30.0f, -40.0f}, 1.0f);
         }},
        {"AnchorPosY", [&](Written& w) {
             return Tweens::AnchorPosY(static_cast<RectTransform*>(transform(w, true)), 12.0f, 1.0f);
         }},
        {"LocalJump", [&](Written& w) { return Tweens::LocalJump(transform(w), {2.0f, 0.0f, 1.0f}, 1.5f, 2, 1.0f); }},
        {"PunchPosition", [&](Written& w) { return Tweens::PunchPosition(transform(w), {0.5f, 1.0f, 0.0f}, 1.0f, 6, 0.5f); }},
        {"PunchRotation", [&](Written& w) { return Tweens::PunchRotation(transform(w), {0.0f, 0.0f, 25.0f}, 1.0f); }},
        {"ShakeScale", [&](Written& w) {
             // make runs for each tween of the pair. Without a fresh seed the second shake would
             // go on with the random numbers the first one left.
             Random::InitState(7);  // both shakes take the same turns
             return Tweens::ShakeScale(transform(w), 1.0f, 0.3f, 12);
         }},
        // Its target is not its transform: it stays off the lane, and must still behave the same.
        {"Scale with another target", [&](Written& w) {
             Transform* t = transform(w);
             Entity* other = Entity::Create("other");
             // Destroying this target ends the tween while the scaled transform lives on, so the
             // samples go on showing its real values.
             w.target = other;
             return Tweens::Scale(t, 2.0f, 1.0f).SetTarget(other);
         }, false},
    };
    // Something done to a pair of tweens in mid-flight. It is applied once for each, so what acts
    // on the whole application happens twice: stepping the manager by -0.25 takes both tweens back
    // by 0.5 in all.
    struct Action {
        const char* name;
        std::function<void(Tween&, Written&)> apply;
    };
    const Action actions[] = {
        {"nothing", [](Tween&, Written&) {}},
        {"pause", [](Tween& t, Written&) { t.Pause(); }},
        {"toggle pause twice", [](Tween& t, Written&) { t.TogglePause(); t.TogglePause(); }},
        {"rewind", [](Tween& t, Written&) { t.Rewind(); }},
        {"rewind, play", [](Tween& t, Written&) { t.Rewind(false); t.Play(); }},
        {"restart", [](Tween& t, Written&) { t.Restart(); }},
        {"complete", [](Tween& t, Written&) { t.Complete(); }},
        {"kill completing", [](Tween& t, Written&) { t.Kill(true); }},
        {"kill", [](Tween& t, Written&) { t.Kill(); }},
        {"another ease", [](Tween& t, Written&) { t.SetEase(Ease::InOutSine); }},
        {"loops", [](Tween& t, Written&) { t.SetLoops(3, LoopType::Yoyo); }},
        {"a longer delay", [](Tween& t, Written&) { t.SetDelay(0.8f); }},
        {"time scale halved", [](Tween&, Written&) { Time::SetTimeScale(0.5f); }},
        {"own clock, time scale halved", [](Tween& t, Written&) { t.SetUpdate(true); Time::SetTimeScale(0.5f); }},
        {"the manager stepped backwards", [](Tween&, Written&) { TweenManager::Current().Update(-0.25f, -0.25f); }},
        {"the target destroyed", [](Tween&, Written& w) {
             // Setter tweens without a target have nothing to destroy, and for them this action
             // changes nothing.
             if (w.target) Object::DestroyImmediate(w.target);
         }},
        {"the target destroyed at the end of the frame", [](Tween&, Written& w) {
             if (w.target) Object::Destroy(w.target);
         }},
        {"the target dropped", [](Tween& t, Written&) { t.SetTarget(nullptr); }},
        {"waited on by a routine", [](Tween& t, Written& w) {
             // The waiting entity is separate from the tween's target, so it stays alive to record
             // when it was resumed.
             auto* waiting = Entity::Create("waiting")->AddComponent<Waiting>();
             waiting->StartCoroutine(waiting->Await(t, w.events));
         }},
    };
    for (const Kind& kind : kinds) {
        for (const Action& action : actions) {
            SCOPED_TRACE(std::string(kind.name) + ", " + action.name);
            Log::SetEchoToStderr(false);
            // A fresh application for each combination starts with empty slots, which the slot
            // checks below rely on, and keeps one action's effects out of the next.
            Application app;
            Written fast, watched;
            int updates = 0;
            auto report = [](Written& w, Tween t) {
                return t.OnStart([&w] { w.events.push_back("start"); })
                    .OnStepComplete([&w] { w.events.push_back("step"); })
                    .OnComplete([&w] { w.events.push_back("complete"); })
                    .OnKill([&w] { w.events.push_back("kill"); });
            };
            // The delay takes 6 frames, so at frame 30 the tween is 24 frames, or 0.4 s, into its
            // 1.0 s. Without auto-kill the handles can still be questioned after the end.
            Tween a = report(fast, kind.make(fast)).SetDelay(0.1f).SetAutoKill(false);
            // Built like the first except for OnUpdate, which is what keeps it off the lane.
            Tween b = report(watched, kind.make(watched)).SetDelay(0.1f).SetAutoKill(false).OnUpdate([&] { ++updates; });
            auto same = [&](int frame) {
                EXPECT_EQ(a.Elapsed(), b.Elapsed()) << "frame " << frame;
                EXPECT_EQ(a.IsPlaying(), b.IsPlaying()) << "frame " << frame;
                EXPECT_EQ(a.IsComplete(), b.IsComplete()) << "frame " << frame;
                EXPECT_EQ(a.IsActive(), b.IsActive()) << "frame " << frame;
                EXPECT_EQ(fast.events, watched.events) << "frame " << frame;
            };
            // Samples are taken after the frame is over. Tweens with a setter have no sampler, as
            // their setter has already recorded the write.
            auto frame = [&] {
                app.RunFrames(1);
                if (fast.sample) fast.sample(fast);
                if (watched.sample) watched.sample(watched);
            };
            // Asked only now and then, so most frames run the fast lane unobserved.
            for (int i = 0; i < 30; ++i) frame();
            // Made first in a new application, they hold its first two slots (asking a handle anything
            // takes its tween off the lane).
            EXPECT_EQ(TweenManager::Current().Hot(0).fast, kind.lane);
            // Makes sure the comparison has a side that really is off the lane; otherwise two
            // equal paths would be compared and prove nothing.
            EXPECT_FALSE(TweenManager::Current().Hot(1).fast);
            // What a routine waiting on it asks every frame leaves it there.
            EXPECT_TRUE(a.IsActive() && a.IsPlaying() && !a.IsComplete() && a.Loops() == 1);
            EXPECT_EQ(TweenManager::Current().Hot(0).fast, kind.lane);
            same(30);
            // Both get the action between the same two frames, so any later difference comes from
            // the path and not from the timing.
            action.apply(a, fast);
            action.apply(b, watched);
            for (int f = 31; f < 160; ++f) {
                frame();
                // Compares at frames 40, 60 and so on up to 140. In between, the first tween can
                // return to the lane if the action allows it.
                if (f % 20 == 0) same(f);
            }
            same(160);
            EXPECT_GT(updates, 0);
            // Stops here on different lengths, because the loop below uses one index for both
            // lists and would read past the end of the shorter.
            ASSERT_EQ(fast.values.size(), watched.values.size());
            for (std::size_t i = 0; i < fast.values.size(); ++i)
                for (int c = 0; c < 4; ++c)  // bit for bit: 0 and -0 differ, NaN would not equal itself
                    ASSERT_EQ(std::bit_cast<std::uint32_t>(fast.values[i][c]),
                              std::bit_cast<std::uint32_t>(watched.values[i][c]))
                        << "write " << i << ", component " << c;
        }
    }
}

// An empty setter writes nothing, on the fast lane and off it, and the tween still runs to its end.
TEST_F(TweenTiming, ATweenWithAnEmptySetterRunsToItsEnd) {
    // Counts calls of the getter, which is to be asked once for the start value and not again on
    // later frames.
    int reads = 0;
    Tween t =
        Tweens::FromFunctions([&] { return glm::vec4(static_cast<float>(++reads)); }, nullptr, glm::vec4(1.0f), 0.5f);
    // 10 frames are well within the 30 the tween lasts, and the 40 reached below are past its end.
    // Calling an empty std::function throws, so the missing setter has to be skipped on each of
    // these frames.
    app.RunFrames(10);
    EXPECT_TRUE(t.IsPlaying());
    app.RunFrames(30);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(reads, 1);
}

// The setter throws once the tween is well under way, on the fast lane: logged once, the tween dropped.
TEST_F(TweenTiming, ASetterThrowingInMidFlightIsLoggedAndItsTweenDropped) {
    LogCapture capture;
    int calls = 0;
    Tween t = Tweens::To([] { return 0.0f; }, [&](float) {
        // Throws only on the tenth write, when the tween is no longer in its first frames.
        if (++calls == 10) throw std::runtime_error("setter broke late");
    }, 1.0f, 1.0f);
    app.RunFrames(20);
    // There is one write a frame, so 20 frames would give 20 calls if the tween were still alive
    // after the throw.
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "setter broke late"), 1);
    EXPECT_FALSE(t.IsActive());
}

// A writer that kills its own tween, or another one on the fast lane, mid-flight.
TEST_F(TweenTiming, AWriterKillingTweensInMidFlightStopsThemThere) {
    float v = 0, other = 0;
    Tween second = Linear(other, 1.0f, 1.0f);
    // Declared before it is assigned, because the setter captures the variable by reference and
    // needs the finished handle when it runs.
    Tween first;
    first = Tweens::To([&] { return v; }, [&](float x) {
        // Stored before the kill, so v keeps the write that passed 0.5 and ends just above it. The
        // value rises by 1/60 a frame, so it stays well below 0.6.
        v = x;
        if (x > 0.5f) {
            first.Kill();
            second.Kill();
        }
    }, 1.0f, 1.0f).SetEase(Ease::Linear);
    app.RunFrames(60);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_GT(v, 0.5f);
    EXPECT_LT(v, 0.6f);
    // The range is wide enough whether or not the second tween had its own step in the frame that
    // killed it. Left running, it would have reached 1.
    EXPECT_GT(other, 0.4f);
    EXPECT_LT(other, 0.6f);
}
