#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/events/Event.h"

using namespace Engine;

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void On(int n) { calls->push_back(name + std::to_string(n)); }
    void Throw(int) { throw std::runtime_error("listener " + name + " failed"); }
};

TEST(EventDispatchTest, AFailingListenerIsLoggedAndTheOthersStillRun) {
    Log::SetEchoToStderr(false);
    LogCapture log;
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"}, c{&calls, "c"};
    Event<int> ev;
    ev.AddListener(&a, &Listener::On);
    ev.AddListener(&b, &Listener::Throw);
    ev.AddListener([](int) { throw 42; });
    ev.AddListener(&c, &Listener::On);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(log.Count(LogLevel::Error, "runtime_error: listener b failed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown exception"), 1);
}

TEST(EventDispatchTest, ListenersAddedDuringDispatchRunFromTheNextInvoke) {
    std::vector<std::string> calls;
    Listener late{&calls, "late"};
    Event<int> ev;
    ev.AddListener([&](int n) {
        calls.push_back("first" + std::to_string(n));
        if (n == 1) ev.AddListener(&late, &Listener::On);
    });
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(EventDispatchTest, RemovingByIdentityTakesTheLastMatchingSubscription) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> ev;
    ev.AddListener(&a, &Listener::On);
    ev.AddListener(&b, &Listener::On);
    ev.AddListener(&a, &Listener::On);
    ev.RemoveListener(&a, &Listener::On);
    ev.RemoveListener(&b, &Listener::Throw);  // a different method: nothing removed
    ev.Invoke(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "b0"}));
    EXPECT_EQ(ev.ListenerCount(), 2);
    ev.RemoveAllListeners();
    ev.Invoke(1);
    EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
