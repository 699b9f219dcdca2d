/*
 * Exercises a store that keeps one object pointer per type: what Get returns after adds, updates,
 * destruction and a reset, and which warnings each call leaves. The fixture gives each test a
 * fresh application, log capture and blackboard, so keys and messages don't leak between tests.
 * Most tests put components on new entities, store them and read them back by type. The log counts
 * as a result alongside the pointers, so tests with several phases clear it before the next one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "Plinth/BB/Blackboard.h"
#include "Plinth/BB/BlackboardExtensions.h"

using namespace Marlow::Plinth::BB;
using Engine::LogLevel;

namespace {

// Three levels of inheritance with two sibling leaves, so a lookup by base, by sibling and by
// exact type can be told apart.
class UIScreen : public Engine::Component {};
class TallyScreen : public UIScreen {};
class ShopScreen : public UIScreen {};

// A plain record on the blackboard, as the level context is.
class LevelContext : public Engine::Object {
public:
    int levelIndex = 0;
};

// Object is not the first base, so pointers to it and to the whole object differ.
class Tracker {
public:
    virtual ~Tracker() = default;
    // A known value to read through the returned pointer; a pointer with the wrong offset would
    // not reliably find 7 here.
    int tracked = 7;
};
class TrackedContext : public Tracker, public Engine::Object {};

// An interface that is not an engine object.
class IPhase {
public:
    virtual ~IPhase() = default;
    virtual int Order() const = 0;
};
// IPhase is the second base, so the pointer stored under that key has to be the adjusted interface
// pointer, not the address of the component.
class PlayPhase : public Engine::Component, public IPhase {
public:
    int Order() const override { return 3; }
};

// Must match the blackboard's message word for word, because the tests count log entries by this
// text.
const std::string AddOverKey(const std::string& type) {
    return "You are adding a new object of type '" + type + "' to the storage while there is another of that type in there";
}
const std::string UpdateAbsentKey(const std::string& type) {
    return "You are updating an object of type '" + type +
           "' to the storage but there is no object that type in there, adding instead";
}

// Members are built top to bottom and destroyed in reverse, so the application exists before the
// log capture and the blackboard and outlives both.
class BlackboardTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    template <typename T>
    T* Make(const std::string& name) {
        // Each call creates its own entity, so two calls with the same T give two distinct
        // components.
        return Engine::Entity::Create(name)->AddComponent<T>();
    }

    Engine::Application app;
    Engine::LogCapture log;
    Blackboard bb;
};

TEST_F(BlackboardTest, GetOfAnAbsentTypeIsNull) {
    EXPECT_EQ(bb.Get<TallyScreen>(), nullptr);
    // A sibling type is present now, and the lookup for TallyScreen must still miss.
    bb.Add(Make<ShopScreen>("shop"));
    EXPECT_EQ(bb.Get<TallyScreen>(), nullptr);
    EXPECT_EQ(bb.Get<LevelContext>(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BlackboardTest, AddKeysByRuntimeTypeAndAddDerivedByTheNamedBase) {
    TallyScreen* tally = Make<TallyScreen>("tally");
    // The static type is UIScreen but the object is a TallyScreen. Add is given only the base
    // pointer, so the key has to come from the object itself.
    UIScreen* asBase = tally;
    bb.Add(asBase);
    EXPECT_EQ(bb.Get<TallyScreen>(), tally);
    EXPECT_EQ(bb.Get<UIScreen>(), nullptr) << "keys are exact types";

    // Files the same object under a second key. The UIScreen key was free, so no warning is
    // expected, and the TallyScreen entry stays.
    bb.AddDerived<TallyScreen, UIScreen>(tally);
    EXPECT_EQ(bb.Get<UIScreen>(), tally);
    EXPECT_EQ(bb.Get<TallyScreen>(), tally);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(BlackboardTest, PointersComeBackAsTheKeyTypeWhateverTheBaseLayout) {
    auto* context = new TrackedContext();
    Engine::Object* asObject = context;
    // Without this difference in address the test would pass even if the store handed back the
    // Object pointer unconverted.
    ASSERT_NE(static_cast<void*>(asObject), static_cast<void*>(context)) << "the fixture needs an offset base";
    bb.Add(asObject);
    ASSERT_EQ(bb.Get<TrackedContext>(), context);
    EXPECT_EQ(bb.Get<TrackedContext>()->tracked, 7);

    PlayPhase* phase = Make<PlayPhase>("play");
    bb.AddDerived<PlayPhase, IPhase>(phase);
    ASSERT_EQ(bb.Get<IPhase>(), static_cast<IPhase*>(phase));
    EXPECT_EQ(bb.Get<IPhase>()->Order(), 3);
    // The test made this object with new and so frees it, after the last Get. The blackboard still
    // holds the pointer, so no lookup of that key may follow.
    delete context;
}

TEST_F(BlackboardTest, AddOverATakenKeyKeepsTheNewObjectAndWarnsOnce) {
    TallyScreen* first = Make<TallyScreen>("first");
    TallyScreen* second = Make<TallyScreen>("second");
    bb.Add(first);
    bb.Add(second);
    EXPECT_EQ(bb.Get<TallyScreen>(), second);
    EXPECT_EQ(log.Count(LogLevel::Warning, AddOverKey("TallyScreen")), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1);

    log.Clear();
    // Only the second of these two calls warns: TallyScreen is taken by now, but UIScreen is a
    // separate key and still free for the first call.
    bb.AddDerived<TallyScreen, UIScreen>(first);
    bb.AddDerived<TallyScreen, UIScreen>(second);
    EXPECT_EQ(bb.Get<UIScreen>(), second);
    EXPECT_EQ(log.Count(LogLevel::Warning, AddOverKey("UIScreen")), 1);
}

TEST_F(BlackboardTest, UpdateWarnsOnlyWhenTheKeyWasFree) {
    // Stack objects work here because the blackboard stores pointers without taking ownership.
    LevelContext first, second;
    bb.Update(&first);
    EXPECT_EQ(bb.Get<LevelContext>(), &first);
    EXPECT_EQ(log.Count(LogLevel::Warning, UpdateAbsentKey("LevelContext")), 1);

    log.Clear();
    // The key is present from the first Update, so this call replaces the pointer without logging.
    bb.Update(&second);
    EXPECT_EQ(bb.Get<LevelContext>(), &second);
    EXPECT_TRUE(log.Entries().empty()) << "replacing a present key is silent";

    TallyScreen* tally = Make<TallyScreen>("tally");
    bb.UpdateDerived<TallyScreen, UIScreen>(tally);
    EXPECT_EQ(bb.Get<UIScreen>(), tally);
    EXPECT_EQ(log.Count(LogLevel::Warning, UpdateAbsentKey("UIScreen")), 1);
}

TEST_F(BlackboardTest, NullObjectsAreRefusedWithAWarning) {
    // Both keys are filled first, so a refused call that cleared or overwrote an entry would show
    // up in the checks below.
    TallyScreen* kept = Make<TallyScreen>("kept");
    bb.Add(kept);
    bb.AddDerived<TallyScreen, UIScreen>(kept);
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they get the
        // blackboard as their argument.
        void (*call)(Blackboard&);
        const char* warning;
    };
    const Case cases[] = {
        {"Add", [](Blackboard& b) { b.Add(static_cast<TallyScreen*>(nullptr)); }, "Trying to add a null object."},
        {"AddDerived", [](Blackboard& b) { b.AddDerived<TallyScreen, UIScreen>(nullptr); }, "Trying to add a null object."},
        {"Update", [](Blackboard& b) { b.Update(static_cast<TallyScreen*>(nullptr)); }, "Trying to update with a null object."},
        {"UpdateDerived", [](Blackboard& b) { b.UpdateDerived<TallyScreen, UIScreen>(nullptr); },
         "Trying to update with a null object."},
        {"Add of a dead Ref", [](Blackboard& b) { b.Add(Engine::Ref<TallyScreen>()); }, "Trying to add a null object."},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the check for exactly one entry covers this call alone.
        log.Clear();
        c.call(bb);
        EXPECT_EQ(log.Count(LogLevel::Warning, c.warning), 1) << c.what;
        EXPECT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_EQ(bb.Get<TallyScreen>(), kept) << c.what << " must leave the blackboard unchanged";
        EXPECT_EQ(bb.Get<UIScreen>(), kept) << c.what << " must leave the blackboard unchanged";
    }
}

TEST_F(BlackboardTest, ADestroyedObjectReadsAsNull) {
    TallyScreen* tally = Make<TallyScreen>("tally");
    bb.Add(tally);
    // Destroying the entity takes its component along at once. From here tally dangles and must
    // not be dereferenced.
    Engine::Object::DestroyImmediate(tally->GetEntity());
    EXPECT_EQ(bb.Get<TallyScreen>(), nullptr);

    // The key was taken, so a new one is an add over it, as it would be for a live object.
    bb.Add(Make<TallyScreen>("again"));
    EXPECT_EQ(log.Count(LogLevel::Warning, AddOverKey("TallyScreen")), 1);
}

TEST_F(BlackboardTest, ResetEmptiesEveryKeyAndDestroysNothing) {
    TallyScreen* tally = Make<TallyScreen>("tally");
    LevelContext context;
    bb.Add(tally);
    bb.Add(&context);
    // Three keys are now in use, two of them for the same object, so the reset has to clear by key
    // and not by object.
    bb.AddDerived<TallyScreen, UIScreen>(tally);
    bb.ResetBlackboard();
    EXPECT_EQ(bb.Get<TallyScreen>(), nullptr);
    EXPECT_EQ(bb.Get<UIScreen>(), nullptr);
    EXPECT_EQ(bb.Get<LevelContext>(), nullptr);
    EXPECT_TRUE(Engine::Object::IsAlive(tally));

    // An add over a taken key would warn, so silence here shows that the reset removed the key and
    // didn't merely null its value.
    bb.Add(tally);
    EXPECT_TRUE(log.Entries().empty()) << "after a reset the key is free again";
}

TEST_F(BlackboardTest, RunSafeRunsOnlyOnAPresentObjectWithAnAction) {
    int runs = 0;
    BlackboardExtensions::RunSafe<TallyScreen>(bb, [&](TallyScreen&) { ++runs; });
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(log.Entries().empty()) << "a missing object is not worth a message";

    TallyScreen* tally = Make<TallyScreen>("tally");
    bb.Add(tally);
    TallyScreen* seen = nullptr;
    BlackboardExtensions::RunSafe<TallyScreen>(bb, [&](TallyScreen& t) { seen = &t; });
    EXPECT_EQ(seen, tally);
    // Calling an empty std::function would throw std::bad_function_call, so getting past this line
    // shows the action was skipped even though the object is present.
    BlackboardExtensions::RunSafe<TallyScreen>(bb, std::function<void(TallyScreen&)>());

    // A missing object is skipped silently, but a missing blackboard is a caller's mistake and
    // throws.
    const Blackboard* none = nullptr;
    EXPECT_THROW(BlackboardExtensions::RunSafe<TallyScreen>(none, [](TallyScreen&) {}), Engine::ArgumentError);
}

}  // namespace
