/*
 * Checks events that carry one argument to two kinds of receiver: calls authored as data, which
 * name an entity and a method, and listeners added in code. The receivers append a line to a
 * shared list, so its contents show who was called, with what and in which order. Authored methods
 * are found by name, so they have to be registered before an event is invoked. A call that cannot
 * be resolved is checked through the captured log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "Plinth/PersistentMethods.h"
#include "Plinth/TypedEvents.h"

using Engine::LogLevel;

namespace {

// Shared by the tests in this file and written by the label and listener methods, so SetUp empties
// it before each test.
std::vector<std::string> calls;

class ScoreLabel : public Engine::Component {
public:
    void SetValue(int value) { calls.push_back(GetName() + ".SetValue(" + std::to_string(value) + ")"); }
    void SetTitle(const std::string& title) { calls.push_back(GetName() + ".SetTitle(" + title + ")"); }
};

struct Listener {
    void OnMoney(int change) { calls.push_back("listener(" + std::to_string(change) + ")"); }
};

Marlow::IntEvent ReadIntEvent(const std::string& text) {
    nlohmann::json json = nlohmann::json::parse(text);
    Marlow::IntEvent event;
    Engine::JsonReader(json, "test.json").Read(event);
    return event;
}

class TypedEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Engine::Log::SetEchoToStderr(false);
        // Registered by argument type and component type. JSON refers to the method as
        // ScoreLabel.SetValue, the component's name and the name given here. This runs again for
        // each test, so repeating a registration has to be harmless.
        Marlow::Plinth::PersistentMethods<int>::Register<ScoreLabel>("SetValue", &ScoreLabel::SetValue);
        Marlow::Plinth::PersistentMethods<std::string>::Register<ScoreLabel>("SetTitle", &ScoreLabel::SetTitle);
    }
    Engine::Application app;
    Engine::LogCapture log;
};

TEST_F(TypedEventsTest, AuthoredCallsRunFirstThenCodeListeners) {
    Engine::Entity* canvas = Engine::Entity::Create("Canvas");
    // Made a child of Canvas because the first authored call reaches it by the path Canvas/Score.
    Engine::Entity::Create("Score", canvas->GetTransform())->AddComponent<ScoreLabel>();
    Engine::Entity::Create("Best")->AddComponent<ScoreLabel>();

    Marlow::IntEvent event = ReadIntEvent(R"({"persistentCalls": [
        {"target": "Canvas/Score", "method": "ScoreLabel.SetValue"},
        {"target": "Best", "method": "ScoreLabel.SetValue"}]})");
    Listener listener;
    event.AddListener(&listener, &Listener::OnMoney);
    event.Invoke(-30);
    EXPECT_EQ(calls, (std::vector<std::string>{"Score.SetValue(-30)", "Best.SetValue(-30)", "listener(-30)"}));

    calls.clear();
    // Removal takes the same object and method pair that was added. The authored calls are not
    // touched by it, as the next invocation shows.
    event.RemoveListener(&listener, &Listener::OnMoney);
    event(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"Score.SetValue(5)", "Best.SetValue(5)"}));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TypedEventsTest, ABrokenAuthoredCallIsReportedAndTheOthersStillRun) {
    Engine::Entity::Create("Plain");
    Engine::Entity::Create("Score")->AddComponent<ScoreLabel>();
    // Three ways to fail: no such entity, a method that is not registered, and an entity without
    // the component. The good call comes last, so it runs only if the failures before it do not
    // stop the loop.
    Marlow::IntEvent event = ReadIntEvent(R"({"persistentCalls": [
        {"target": "Nowhere", "method": "ScoreLabel.SetValue"},
        {"target": "Score", "method": "ScoreLabel.Explode"},
        {"target": "Plain", "method": "ScoreLabel.SetValue"},
        {"target": "Score", "method": "ScoreLabel.SetValue"}]})");
    int heard = 0;
    event.AddListener([&](int) { ++heard; });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"Score.SetValue(1)"}));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no active entity 'Nowhere'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'ScoreLabel.Explode'"), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "'Plain', which has no ScoreLabel"), 1);
}

TEST_F(TypedEventsTest, EachEventCarriesItsArgument) {
    Engine::Entity::Create("Title")->AddComponent<ScoreLabel>();
    Marlow::StringEvent title;
    // Authored calls can also be added from code, as a target and a method name, without going
    // through JSON.
    title.persistentCalls.push_back({"Title", "ScoreLabel.SetTitle"});
    title.Invoke("Day 2");
    EXPECT_EQ(calls, (std::vector<std::string>{"Title.SetTitle(Day 2)"}));

    Marlow::BoolEvent ready;
    Marlow::Vector3Event moved;
    Marlow::EntityEvent picked;
    // These start at values that differ from what is sent below, so a listener that never ran
    // would be noticed.
    bool seenReady = false;
    glm::vec3 seenMove{0};
    Engine::Entity* seenEntity = nullptr;
    ready.AddListener([&](bool b) { seenReady = b; });
    moved.AddListener([&](glm::vec3 v) { seenMove = v; });
    picked.AddListener([&](Engine::Entity* e) { seenEntity = e; });
    Engine::Entity* tile = Engine::Entity::Create("Tile");
    ready.Invoke(true);
    moved.Invoke({1, 2, 3});
    picked.Invoke(tile);
    EXPECT_TRUE(seenReady);
    EXPECT_EQ(seenMove, glm::vec3(1, 2, 3));
    EXPECT_EQ(seenEntity, tile);
}

}  // namespace
