/*
 * Runs lists of transitions through a driver on a small host component and checks when each one
 * starts and ends. The transitions write their start and end with the frame number into one shared
 * log, so a test compares a single list for both order and timing. The host awaits the driver
 * inside its own coroutine and notes the frame in which the wait is over. The cases cover an empty
 * list, parallel and sequential runs, and an owner switched off halfway.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Trellis/Transitions/TransitionDriver.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace Marlow::Trellis::Transitions;

namespace {

// Waits a number of frames and records when it started and ended.
class FramesTransition : public ITransition {
public:
    // The log is held by reference, so all transitions of a test write to the fixture's one list,
    // which has to outlive them.
    FramesTransition(std::string n, int f, std::vector<std::string>& l) : name(std::move(n)), frames(f), log(l) {}
    Engine::Routine GetTransitionRoutine() override {
        log.push_back(name + " start " + std::to_string(Engine::Time::frameCount()));
        // The start is logged before the first wait, so it carries the frame in which the driver
        // started the routine. With two frames to wait from frame 0, the end is logged at frame 2.
        for (int i = 0; i < frames; ++i) co_await Engine::NextFrame();
        log.push_back(name + " end " + std::to_string(Engine::Time::frameCount()));
    }
    std::string name;
    int frames;
    std::vector<std::string>& log;
};

class Host : public Engine::Component {
public:
    TransitionDriver driver;
    bool done = false;
    long long doneFrame = -1;
    // The lines after the wait are reached only when the driver finishes. If the coroutine is
    // stopped first, done stays as it was.
    Engine::Routine Run() {
        co_await driver.ExecuteTransition(this);
        done = true;
        doneFrame = Engine::Time::frameCount();
    }
};

struct TransitionDriverTest : ::testing::Test {
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        host = Engine::Entity::Create("host")->AddComponent<Host>();
    }
    Engine::Application app;
    Host* host = nullptr;
    std::vector<std::string> log;
};

TEST_F(TransitionDriverTest, EmptyListEndsAtOnceInEitherMode) {
    for (bool sequential : {false, true}) {
        // The host is used for both modes, so the flag from the first pass must be cleared or the
        // second check would pass by itself.
        host->done = false;
        host->driver.ExecuteSequential = sequential;
        host->StartCoroutine(host->Run());
        // No frame has run since the start, so an empty list must end inside StartCoroutine
        // itself.
        EXPECT_TRUE(host->done) << "sequential=" << sequential;
    }
}

TEST_F(TransitionDriverTest, ParallelEndsWithTheLaterTransition) {
    host->driver.Transitions = {std::make_shared<FramesTransition>("a", 2, log),
                                std::make_shared<FramesTransition>("b", 5, log)};
    host->StartCoroutine(host->Run());
    app.RunFrames(10);
    // Both start in frame 0, and the host goes on at the longer of the two waits, 5, not at their
    // sum of 7.
    EXPECT_EQ(log, (std::vector<std::string>{"a start 0", "b start 0", "a end 2", "b end 5"}));
    EXPECT_TRUE(host->done);
    EXPECT_EQ(host->doneFrame, 5);
}

TEST_F(TransitionDriverTest, SequentialStartsEachAfterThePreviousEnds) {
    host->driver.ExecuteSequential = true;
    host->driver.Transitions = {std::make_shared<FramesTransition>("a", 2, log),
                                std::make_shared<FramesTransition>("b", 3, log)};
    host->StartCoroutine(host->Run());
    app.RunFrames(10);
    // The second starts in the very frame the first ends, with no idle frame between them: 0 + 2 =
    // 2, then 2 + 3 = 5.
    EXPECT_EQ(log, (std::vector<std::string>{"a start 0", "a end 2", "b start 2", "b end 5"}));
    EXPECT_EQ(host->doneFrame, 5);
}

TEST_F(TransitionDriverTest, ParallelTransitionsStopWithTheirOwner) {
    host->driver.Transitions = {std::make_shared<FramesTransition>("a", 5, log)};
    host->StartCoroutine(host->Run());
    app.RunFrames(1);
    // One of the five frames has passed. Switching the entity off stops the host's coroutine and
    // the transition it started, so ten more frames bring no end entry.
    host->GetEntity()->SetActive(false);
    app.RunFrames(10);
    EXPECT_EQ(log, std::vector<std::string>{"a start 0"});
    EXPECT_FALSE(host->done);
}

}  // namespace
