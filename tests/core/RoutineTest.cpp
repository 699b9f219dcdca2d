/*
 * Checks that coroutines follow the frame clock, report their exceptions and end with their owner,
 * and that event listeners can be removed during dispatch. The Runner component supplies the
 * routines and notes its progress in its own log. StartCoroutine runs a routine up to its first
 * wait, and RunFrames then carries it further.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/events/Event.h"

using namespace Engine;

namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    Routine Child() {
        log.push_back("child");
        co_await NextFrame();
        log.push_back("child done");
    }
    Routine Main() {
        log.push_back("start");
        co_await WaitForSeconds(0.5f);
        log.push_back("half second at frame " + std::to_string(Time::frameCount()));
        // The child starts in the same frame in which the wait ended, and this routine goes on
        // once the child has finished.
        co_await Child();
        log.push_back("after child");
    }
    Routine Thrower() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

TEST(RoutineTest, WaitsAndNestedRoutinesFollowTheClock) {
    Log::SetEchoToStderr(false);
    Application app;
    Entity* e = Entity::Create("e");
    auto* r = e->AddComponent<Runner>();
    r->StartCoroutine(r->Main());
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
    app.RunFrames(30);
    // Half a second is 30 frames of 1/60 s. In frame 30 the log gains the timer line and "child",
    // making three entries; the child's own wait ends in frame 31.
    EXPECT_EQ(r->log.size(), 3u);
    EXPECT_EQ(r->log[1], "half second at frame 30");
    app.RunFrames(1);
    EXPECT_EQ(r->log.back(), "after child");
}

TEST(RoutineTest, ExceptionIsLoggedWithOwnerAndOtherRoutinesGoOn) {
    Log::SetEchoToStderr(false);
    Application app;
    LogCapture capture;
    Entity* e = Entity::Create("owner");
    auto* r = e->AddComponent<Runner>();
    r->StartCoroutine(r->Thrower());
    r->StartCoroutine(r->Main());
    // The throw comes in frame 1 and the other routine needs 31 frames, so 40 leave it time to
    // finish.
    app.RunFrames(40);
    ASSERT_EQ(capture.CountContaining(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(capture.Entries()[0].contextName, "owner");
    EXPECT_EQ(r->log.back(), "after child");
}

TEST(RoutineTest, DeactivatingOwnerStopsItsRoutines) {
    Log::SetEchoToStderr(false);
    Application app;
    Entity* e = Entity::Create("e");
    auto* r = e->AddComponent<Runner>();
    auto h = r->StartCoroutine(r->Main());
    EXPECT_TRUE(h.IsRunning());
    e->SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    // Activating the owner again does not revive the routine: 60 frames, twice its wait, add
    // nothing to the log.
    e->SetActive(true);
    app.RunFrames(60);
    EXPECT_EQ(r->log, std::vector<std::string>{"start"});
}

struct Counter {
    int hits = 0;
    void Hit(int n) { hits += n; }
};

TEST(EventTest, ListenersRemovedByIdentityOrTokenEvenDuringDispatch) {
    Event<int> ev;
    Counter a, b;
    ev.AddListener(&a, &Counter::Hit);
    ev.AddListener(&b, &Counter::Hit);
    ListenerToken self = 0;
    int lambdaHits = 0;
    // The token is captured by reference because it is assigned after the lambda is built; by the
    // time of a dispatch it holds the real value.
    self = ev.AddListener([&](int) {
        ++lambdaHits;
        ev.RemoveListener(self);
    });
    ev.Invoke(2);
    ev.Invoke(3);
    EXPECT_EQ(a.hits, 5);
    EXPECT_EQ(lambdaHits, 1);
    ev.RemoveListener(&a, &Counter::Hit);
    ev.Invoke(1);
    EXPECT_EQ(a.hits, 5);
    // b heard all three calls, 2 + 3 + 1 = 6, while a was removed before the last and stays at 5.
    EXPECT_EQ(b.hits, 6);
}

}  // namespace
