#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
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

// A call runs over the listeners as they were when it began: one removed during the call, by identity,
// by token or all at once, still runs in it, and no longer from the next call; a nested call begins
// later, so it sees the changes made before it.
TEST(EventDispatchTest, ACallRunsTheListenersThatWereThereWhenItBegan) {
    struct Case {
        const char* name;
        std::vector<std::string> first, second;
    };
    const std::vector<Case> cases = {
        {"by identity", {"remover1", "a1", "b1"}, {"remover2", "b2"}},
        {"by token", {"remover1", "a1", "b1"}, {"remover2", "a2"}},
        {"all", {"remover1", "a1", "b1"}, {}},
        {"itself", {"remover1", "a1", "b1"}, {"a2", "b2"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        Listener a{&calls, "a"}, b{&calls, "b"};
        Event<int> ev;
        const std::string name = c.name;
        ListenerToken self = 0;
        ListenerToken bToken = 0;
        self = ev.AddListener([&](int n) {
            calls.push_back("remover" + std::to_string(n));
            if (n != 1) return;
            if (name == "by identity") ev.RemoveListener(&a, &Listener::On);
            if (name == "by token") ev.RemoveListener(bToken);
            if (name == "all") ev.RemoveAllListeners();
            if (name == "itself") ev.RemoveListener(self);
        });
        ev.AddListener(&a, &Listener::On);
        bToken = ev.AddListener([&](int n) { b.On(n); });
        ev.Invoke(1);
        ev.Invoke(2);
        std::vector<std::string> expected = c.first;
        expected.insert(expected.end(), c.second.begin(), c.second.end());
        EXPECT_EQ(calls, expected) << c.name;
    }
}

// Many listeners added during a call: the running one, and what it holds, stay where they are.
TEST(EventDispatchTest, AListenerAddingManyDuringItsCallKeepsWhatItHolds) {
    std::vector<std::string> calls;
    Event<int> ev;
    Listener a{&calls, "a"};
    const std::string label = "a label long enough to live on the heap, not in the string itself";
    ev.AddListener([&ev, &calls, &a, label](int n) {
        for (int i = 0; i < 100 && n == 1; ++i) ev.AddListener(&a, &Listener::On);
        calls.push_back(label);
    });
    ev.Invoke(1);
    ASSERT_EQ(calls, (std::vector<std::string>{label}));
    ev.Invoke(2);
    EXPECT_EQ(calls.size(), 102u);
    EXPECT_EQ(ev.ListenerCount(), 101);
}

TEST(EventDispatchTest, ANestedCallSeesWhatChangedBeforeItBegan) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"}, late{&calls, "late"};
    Event<int> ev;
    ev.AddListener([&](int n) {
        calls.push_back("outer" + std::to_string(n));
        if (n != 1) return;
        ev.RemoveListener(&a, &Listener::On);
        ev.AddListener(&late, &Listener::On);
        ev.Invoke(2);
    });
    ev.AddListener(&a, &Listener::On);
    ev.Invoke(1);
    // The nested call: without a, with late; the outer one goes on with a, without late.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "outer2", "late2", "a1"}));
    EXPECT_EQ(ev.ListenerCount(), 2);
}

class Counter : public Component {
public:
    int calls = 0;
    void On(int) { ++calls; }
};

// A component's listener is never called once the component is destroyed, also when an earlier
// listener of the same call destroys it; its subscription is dropped.
TEST(EventDispatchTest, ADestroyedComponentIsNeverCalled) {
    Log::SetEchoToStderr(false);
    Application app;
    Counter* before = Entity::Create("Before")->AddComponent<Counter>();
    Counter* during = Entity::Create("During")->AddComponent<Counter>();
    Counter* kept = Entity::Create("Kept")->AddComponent<Counter>();
    Event<int> ev;
    ev.AddListener(before, &Counter::On);
    ev.AddListener([&](int n) {
        if (n == 1) Object::DestroyImmediate(during->GetEntity());
    });
    ev.AddListener(during, &Counter::On);
    ev.AddListener(kept, &Counter::On);
    Object::DestroyImmediate(before->GetEntity());
    EXPECT_EQ(ev.ListenerCount(), 3) << "a destroyed listener no longer counts";
    ev.Invoke(1);
    ev.Invoke(2);
    EXPECT_EQ(kept->calls, 2);
    EXPECT_EQ(ev.ListenerCount(), 2);
    // A destroyed listener can still be removed by identity without harm.
    ev.RemoveListener(during, &Counter::On);
    EXPECT_EQ(ev.ListenerCount(), 2);
}

// A listener may destroy the event it is called from (its owner went away): the call stops there.
TEST(EventDispatchTest, AnEventDestroyedByItsListenerStopsItsCall) {
    std::vector<std::string> calls;
    Listener a{&calls, "a"};
    auto outer = std::make_unique<Event<int>>();
    auto inner = std::make_unique<Event<int>>();
    outer->AddListener([&](int n) {
        calls.push_back("outer" + std::to_string(n));
        inner->Invoke(n);
    });
    outer->AddListener(&a, &Listener::On);
    inner->AddListener([&](int n) {
        calls.push_back("inner" + std::to_string(n));
        inner.reset();
    });
    inner->AddListener(&a, &Listener::On);
    outer->Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer1", "inner1", "a1"})) << "the outer event lives on";

    calls.clear();
    auto gone = std::make_unique<Event<int>>();
    gone->AddListener([&](int n) {
        calls.push_back("nested" + std::to_string(n));
        if (n == 2)
            gone.reset();
        else
            gone->Invoke(2);
    });
    gone->AddListener(&a, &Listener::On);
    gone->Invoke(1);
    EXPECT_EQ(gone, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested1", "nested2"})) << "both calls stop where it was destroyed";
}

}  // namespace
