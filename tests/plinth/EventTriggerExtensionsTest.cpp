/*
 * Checks helpers that attach and detach listeners on an event trigger, whose list holds entries
 * keyed by event type. Listeners are either an object with a member function or a callable known
 * by the token returned when it was added. The tests fire events on the trigger directly, and each
 * listener appends a word to one shared vector, so both the calls and their order can be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "Plinth/EventTriggerExtensions.h"

using namespace Marlow::Plinth;
using Engine::UI::EventTrigger;
using Engine::UI::EventTriggerType;

namespace {

struct Column {
    // Borrowed from the fixture, which outlives any Column made inside a test.
    std::vector<std::string>* log;
    void OnPressed(Engine::BaseEventData&) { log->push_back("pressed"); }
    void OnReleased(Engine::BaseEventData&) { log->push_back("released"); }
};

class EventTriggerExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // Created here and not in a member initialiser, so that the echo is already off; the
        // application member exists by then because members are built before SetUp runs.
        trigger = Engine::Entity::Create("Column")->AddComponent<EventTrigger>();
    }
    // Counts entries, not listeners: two listeners sharing one entry give 1.
    int EntriesOf(EventTriggerType type) const {
        int n = 0;
        for (const auto& e : trigger->triggers) n += e.eventID == type ? 1 : 0;
        return n;
    }
    Engine::Application app;
    EventTrigger* trigger = nullptr;
    Engine::PointerEventData data;
    std::vector<std::string> heard;
};

TEST_F(EventTriggerExtensionsTest, ListenersOfATypeShareItsFirstEntry) {
    Column column{&heard};
    EventTriggerExtensions::AddListener(trigger, EventTriggerType::PointerDown, &column, &Column::OnPressed);
    // Two lambdas can't be compared for equality, so the token is kept as the only handle for
    // removing this one. A member function listener is found again by its object and method.
    auto token = EventTriggerExtensions::AddListener(trigger, EventTriggerType::PointerDown,
                                                     [&](Engine::BaseEventData&) { heard.push_back("lambda"); });
    EventTriggerExtensions::AddListener(trigger, EventTriggerType::PointerUp, &column, &Column::OnReleased);
    EXPECT_EQ(EntriesOf(EventTriggerType::PointerDown), 1);
    EXPECT_EQ(EntriesOf(EventTriggerType::PointerUp), 1);
    ASSERT_EQ(trigger->triggers.size(), 2u);
    EXPECT_EQ(trigger->triggers.back().eventID, EventTriggerType::PointerUp) << "new entries are appended";

    trigger->OnPointerDown(data);
    trigger->OnPointerUp(data);
    // Listeners in one entry run in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "lambda", "released"}));

    heard.clear();
    EventTriggerExtensions::RemoveListener(trigger, EventTriggerType::PointerDown, &column, &Column::OnPressed);
    EventTriggerExtensions::RemoveListener(trigger, EventTriggerType::PointerUp, token);  // another type's entry
    EventTriggerExtensions::RemoveListener(trigger, EventTriggerType::Drag, token);       // no entry: nothing
    trigger->OnPointerDown(data);
    // Only the member function is gone. The two removals with a mismatched type left the lambda in
    // place although the token was valid.
    EXPECT_EQ(heard, (std::vector<std::string>{"lambda"}));
    EventTriggerExtensions::RemoveListener(trigger, EventTriggerType::PointerDown, token);
    heard.clear();
    trigger->OnPointerDown(data);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventTriggerExtensionsTest, RemoveAllListenersForTypeRemovesEveryEntryOfIt) {
    // Entries are placed by hand because AddListener would have merged the two clicks into one.
    // The Drag between them checks that removal handles matches that aren't adjacent.
    trigger->triggers.emplace_back(EventTriggerType::PointerClick);
    trigger->triggers.emplace_back(EventTriggerType::Drag);
    trigger->triggers.emplace_back(EventTriggerType::PointerClick);
    // Joins the Drag entry already in the list, which is why the count below is still 1.
    EventTriggerExtensions::AddListener(trigger, EventTriggerType::Drag, [&](Engine::BaseEventData&) { heard.push_back("drag"); });
    EventTriggerExtensions::RemoveAllListenersForType(trigger, EventTriggerType::PointerClick);
    EXPECT_EQ(EntriesOf(EventTriggerType::PointerClick), 0);
    EXPECT_EQ(EntriesOf(EventTriggerType::Drag), 1);
    trigger->OnDrag(data);
    EXPECT_EQ(heard, (std::vector<std::string>{"drag"}));
}

TEST_F(EventTriggerExtensionsTest, AMissingListenerIsAnArgumentErrorNamingIt) {
    Column* none = nullptr;
    // A generic lambda, since each call passed in has its own closure type. Returning without a
    // throw is reported as a failure, and an exception of another type escapes and fails the test.
    auto expectListenerError = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "expected an ArgumentError";
        } catch (const Engine::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), "listener");
        }
    };
    expectListenerError([&] { EventTriggerExtensions::AddListener(trigger, EventTriggerType::PointerDown, none, &Column::OnPressed); });
    expectListenerError([&] { EventTriggerExtensions::RemoveListener(trigger, EventTriggerType::PointerDown, none, &Column::OnPressed); });
    expectListenerError([&] {
        EventTriggerExtensions::AddListener(trigger, EventTriggerType::PointerDown, std::function<void(Engine::BaseEventData&)>());
    });
    // The listener has to be checked before an entry is looked up or created, or an empty
    // PointerDown entry would remain.
    EXPECT_TRUE(trigger->triggers.empty()) << "a refused listener makes no entry";
}

}  // namespace
