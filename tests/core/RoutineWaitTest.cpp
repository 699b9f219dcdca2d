/*
 * Checks each kind of coroutine wait and what happens when routines stop, start, await or outlast
 * one another. The Host component holds one small routine per situation, and Note records every
 * step as "text@frame", so an expected list fixes both order and timing. A test starts routines on
 * the host, advances the application by frames and compares the calls. Handles tell whether a
 * routine still runs, and ActiveCount whether anything is left in the scheduler. Within a frame,
 * routines resume in the order in which they were started.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

class Host : public Component {
public:
    Calls calls;
    // Filled by the test from the result of StartCoroutine, so it is not yet set while the routine
    // runs up to its first wait.
    RoutineHandle self;
    RoutineHandle other;
    bool flag = true;

    // The frame count is 0 until the first step, so work done directly inside StartCoroutine is
    // marked "@0" at the start of a test.
    void Note(const std::string& what) { calls.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine WhileFlag() {
        co_await WaitWhile([this] { return flag; });
        Note("while done");
    }
    Routine UntilAlreadyTrue() {
        co_await WaitUntil([] { return true; });
        Note("until done");
    }
    Routine Scaled() {
        co_await WaitForSeconds(0.5f);
        Note("scaled");
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime(0.5f);
        Note("realtime");
    }
    Routine ZeroWait() {
        co_await WaitForSeconds(0);
        Note("zero");
    }
    Routine StopsItself() {
        co_await NextFrame();  // so that `self` holds this routine's handle
        Note("before stop");
        StopCoroutine(self);
        Note("after stop");  // runs on to the next wait, like any step
        co_await NextFrame();
        Note("never");
    }
    Routine Inner() {
        Note("inner start");
        co_await NextFrame();
        Note("inner next");
    }
    Routine Outer() {
        co_await NextFrame();
        Note("outer starts inner");
        // Started, not awaited: the inner routine runs to its first wait inside this call, then
        // both go on independently.
        StartCoroutine(Inner());
        Note("outer after start");
        co_await NextFrame();
        Note("outer next");
    }
    // The name is taken by value so that the coroutine frame holds its own copy; a reference to
    // the caller's temporary would dangle after the first wait.
    Routine Ticker(std::string name) {
        for (;;) {
            co_await NextFrame();
            Note(name);
        }
    }
    Routine StopsOther() {
        co_await NextFrame();
        StopCoroutine(other);
        Note("stopped other");
    }
    Routine StopsAll() {
        co_await NextFrame();
        // This includes the calling routine, which still reaches the next note but does not come
        // back from the wait after it.
        StopAllCoroutines();
        Note("stopped all");
        co_await NextFrame();
        Note("never");
    }
    Routine WaitsForOther() {
        // Gives the test a frame to assign the other handle before the predicate reads it.
        co_await NextFrame();
        co_await WaitWhile([this] { return other.IsRunning(); });
        Note("other finished");
    }
    Routine FinishesInTwoFrames() {
        co_await NextFrame();
        co_await NextFrame();
        Note("finishing");
    }
    Routine Failing() {
        co_await NextFrame();
        throw std::runtime_error("child failed");
    }
    Routine AwaitsFailing() {
        // The child's exception ends this routine too, so the note below is not reached.
        co_await Failing();
        Note("never");
    }
    Routine After(float seconds, std::string name) {
        co_await WaitForSeconds(seconds);
        Note(name);
    }
    Routine StartsItsStopper() {
        co_await NextFrame();
        Note("starter");
        StartCoroutine(StopsItsStarter());
        Note("starter goes on");  // its frames must outlive the stop made inside the routine it started
        co_await NextFrame();
        Note("never");
    }
    Routine StopsItsStarter() {
        // Runs while the starter is still inside its StartCoroutine call, so the routine being
        // stopped is further up the same call stack.
        StopCoroutine(self);
        Note("stopped starter");
        co_await NextFrame();
        Note("stopper next");
    }
    Routine ThrowingPredicate() {
        co_await WaitUntil([this]() -> bool {
            if (!flag) throw std::runtime_error("predicate failed");
            return false;
        });
        Note("never");
    }
};

class RoutineWaitTest : public ::testing::Test {
protected:
    RoutineWaitTest() {
        Log::SetEchoToStderr(false);
        // Runs after the member app has been constructed, so an application exists by the time the
        // entity is created.
        host = Entity::Create("host")->AddComponent<Host>();
    }
    Application app;
    Host* host = nullptr;
};

TEST_F(RoutineWaitTest, PredicateWaits) {
    host->StartCoroutine(host->UntilAlreadyTrue());
    // Frame 0 shows that the note was made inside StartCoroutine, before any step.
    EXPECT_EQ(host->calls, (Calls{"until done@0"})) << "a predicate that holds does not wait";
    host->calls.clear();

    RoutineHandle h = host->StartCoroutine(host->WhileFlag());
    app.RunFrames(5);
    EXPECT_TRUE(h.IsRunning());
    host->flag = false;
    // Five frames have passed with the flag set; clearing it lets the sixth one end the wait,
    // hence "@6".
    app.Step();
    EXPECT_EQ(host->calls, (Calls{"while done@6"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineWaitTest, ScaledWaitsStopWithTheClockRealtimeWaitsDoNot) {
    Time::SetTimeScale(0);
    host->StartCoroutine(host->Scaled());
    host->StartCoroutine(host->Realtime());
    app.RunFrames(30);
    EXPECT_EQ(host->calls, (Calls{"realtime@30"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60.0f);
    app.RunFrames(100);
    EXPECT_EQ(host->calls.size(), 1u);
    Time::SetTimeScale(2);
    app.RunFrames(15);
    // The scaled wait gained nothing during the 130 frames at scale 0. At scale 2 each frame
    // counts 2/60 s, so half a second takes 15 more: 130 + 15 = 145.
    EXPECT_EQ(host->calls, (Calls{"realtime@30", "scaled@145"})) << "half a second at double speed";
}

TEST_F(RoutineWaitTest, AZeroWaitLastsUntilTheNextFrame) {
    host->StartCoroutine(host->ZeroWait());
    // Even a wait of zero seconds suspends the routine instead of running on inside
    // StartCoroutine.
    EXPECT_TRUE(host->calls.empty());
    app.Step();
    EXPECT_EQ(host->calls, (Calls{"zero@1"}));
}

TEST_F(RoutineWaitTest, ARoutineStoppingItselfEndsAtItsNextWait) {
    host->self = host->StartCoroutine(host->StopsItself());
    app.Step();
    EXPECT_EQ(host->calls, (Calls{"before stop@1", "after stop@1"}));
    EXPECT_FALSE(host->self.IsRunning());
    app.RunFrames(3);
    EXPECT_EQ(host->calls.size(), 2u);
    // The stopped routine has also left the scheduler, not just fallen silent.
    EXPECT_EQ(app.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineWaitTest, ARoutineStartedInsideAnotherRunsAtOnceThenWaitsItsOwnFrame) {
    host->StartCoroutine(host->Outer());
    app.RunFrames(3);
    // In frame 2 the outer routine comes first because it was started first, although both wait
    // for the same frame.
    EXPECT_EQ(host->calls, (Calls{"outer starts inner@1", "inner start@1", "outer after start@1", "outer next@2",
                                  "inner next@2"}));
}

TEST_F(RoutineWaitTest, StoppingOthersFromInsideARoutine) {
    host->StartCoroutine(host->StopsOther());
    // Started after its stopper, so the stop in frame 1 comes before this routine's first tick.
    host->other = host->StartCoroutine(host->Ticker("other"));
    app.RunFrames(2);
    EXPECT_EQ(host->calls, (Calls{"stopped other@1"})) << "the stopped routine is not resumed, even later in the frame";

    host->calls.clear();
    host->StartCoroutine(host->Ticker("a"));
    host->StartCoroutine(host->StopsAll());
    host->StartCoroutine(host->Ticker("b"));
    app.RunFrames(3);
    // Two frames have gone by, so these run in frame 3: "a" ticks before the stop, and "b",
    // started after the stopper, does not tick at all.
    EXPECT_EQ(host->calls, (Calls{"a@3", "stopped all@3"}));
    EXPECT_EQ(app.Routines().ActiveCount(), 0u);
}

// The waiting routine runs before the one it waits for in each frame, so only a second look within the
// frame lets it go on in the frame the other one ended.
TEST_F(RoutineWaitTest, ARoutineWaitingForAnotherGoesOnInTheFrameTheOtherEnds) {
    // Has to be started first: in frame 2 its predicate is checked while the other routine is
    // still running, and that one ends later in the same frame.
    RoutineHandle waiting = host->StartCoroutine(host->WaitsForOther());
    host->other = host->StartCoroutine(host->FinishesInTwoFrames());
    app.RunFrames(2);
    EXPECT_EQ(host->calls, (Calls{"finishing@2", "other finished@2"}));
    EXPECT_FALSE(waiting.IsRunning());
}

TEST_F(RoutineWaitTest, AFailingChildEndsItsParentAndIsLogged) {
    LogCapture log;
    RoutineHandle h = host->StartCoroutine(host->AwaitsFailing());
    app.RunFrames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(host->calls.empty());
    // Logged once, although the exception passes through two routines, and with the owning
    // entity's name as context.
    EXPECT_EQ(log.Count(LogLevel::Error, "runtime_error: child failed"), 1);
    EXPECT_EQ(log.Entries().at(0).contextName, "host");
}

TEST_F(RoutineWaitTest, ARoutineStoppedByOneItStartedRunsOnToItsNextWaitThenEnds) {
    host->self = host->StartCoroutine(host->StartsItsStopper());
    app.RunFrames(3);
    // The stopper is independent of the routine that started it, so it still wakes in frame 2,
    // after the starter has ended.
    EXPECT_EQ(host->calls, (Calls{"starter@1", "stopped starter@1", "starter goes on@1", "stopper next@2"}));
    EXPECT_EQ(app.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineWaitTest, TimersThatComeDueRunInStartOrderAmongTheOthers) {
    host->StartCoroutine(host->After(0.5f, "first"));
    host->StartCoroutine(host->Ticker("tick"));
    host->StartCoroutine(host->After(0.5f, "third"));
    app.RunFrames(30);
    ASSERT_GE(host->calls.size(), 3u);
    // Both timers come due in frame 30 and take their places around the ticker, not before or
    // after all per-frame routines. Just the last three entries matter, since the ticker has been
    // noting every frame before.
    EXPECT_EQ(Calls(host->calls.end() - 3, host->calls.end()), (Calls{"first@30", "tick@30", "third@30"}));
}

// Enough routines that ended tasks are freed in bulk (a stopped one still in a timer heap is kept until it
// leaves it) and that stopped sleepers are dropped from the heaps in bulk.
TEST_F(RoutineWaitTest, ManyStoppedAndEndedRoutinesNeverRunAgain) {
    std::vector<RoutineHandle> sleepers, finishers;
    for (int i = 0; i < 300; ++i) sleepers.push_back(host->StartCoroutine(host->After(0.5f, "woke")));
    for (int i = 0; i < 250; ++i) finishers.push_back(host->StartCoroutine(host->FinishesInTwoFrames()));
    for (int i = 0; i < 50; ++i) host->StopCoroutine(sleepers[i]);
    // A copy of one handle is kept to ask about a stopped routine after the others have been
    // erased.
    const RoutineHandle stopped = sleepers[0];
    sleepers.erase(sleepers.begin(), sleepers.begin() + 50);  // no handle keeps the stopped tasks' memory
    app.RunFrames(3);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "finishing@2"), 250);
    EXPECT_FALSE(stopped.IsRunning());
    // After the erase, index 0 is the first sleeper that was not stopped.
    EXPECT_TRUE(sleepers[0].IsRunning());
    EXPECT_FALSE(finishers[0].IsRunning());
    app.RunFrames(27);
    // 300 sleepers less 50 stopped leaves 250, and 3 + 27 frames reach frame 30, where half a
    // second is over.
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "woke@30"), 250);
    EXPECT_EQ(app.Routines().ActiveCount(), 0u);

    sleepers.clear();
    for (int i = 0; i < 200; ++i) sleepers.push_back(host->StartCoroutine(host->After(0.5f, "woke again")));
    // Stops 150 of 200, so most of the sleeping timers belong to ended routines. The remaining 50
    // started in frame 30 and wake in frame 60, one frame before this run ends.
    for (int i = 0; i < 150; ++i) host->StopCoroutine(sleepers[i]);
    app.RunFrames(31);
    EXPECT_EQ(std::count(host->calls.begin(), host->calls.end(), "woke again@60"), 50);
    EXPECT_EQ(app.Routines().ActiveCount(), 0u);
}

TEST_F(RoutineWaitTest, APredicateThatThrowsEndsItsRoutineAndIsLogged) {
    LogCapture log;
    RoutineHandle failing = host->StartCoroutine(host->ThrowingPredicate());
    RoutineHandle other = host->StartCoroutine(host->Ticker("other"));
    app.RunFrames(2);
    // For two frames the predicate returns false without throwing, so the routine is simply
    // waiting.
    EXPECT_TRUE(failing.IsRunning());
    host->flag = false;
    app.RunFrames(2);
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    EXPECT_EQ(log.Count(LogLevel::Error, "runtime_error: predicate failed"), 1);
    // A search from the back limited to position 0 is a prefix test: each call must come from the
    // ticker, so the failed routine did not reach its note.
    for (const std::string& call : host->calls) EXPECT_EQ(call.rfind("other@", 0), 0u) << call;
}

TEST_F(RoutineWaitTest, DestroyingTheOwnerEndsItsRoutines) {
    RoutineHandle h = host->StartCoroutine(host->Ticker("t"));
    app.Step();
    Object::Destroy(host->GetEntity());
    app.Step();  // the owner goes at the end of this frame
    EXPECT_FALSE(h.IsRunning());
    app.RunFrames(2);
    // Checked a few frames later, so that nothing of the destroyed owner's routine lingers in the
    // scheduler.
    EXPECT_EQ(app.Routines().ActiveCount(), 0u);
}

}  // namespace
