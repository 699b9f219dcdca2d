/*
 * Checks when destroyed entities and components go away and in which order their callbacks run.
 * Components append "label.Callback" strings to a vector owned by the fixture, and each test
 * compares that record with the exact expected sequence. Ref handles show whether an object has
 * gone, since they read as null after its destruction, while raw pointers are left dangling.
 * Frames advance through app.Step(), at whose end the deferred requests are carried out. Later
 * tests start a destruction from inside a callback that is itself part of one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// Records its callbacks and can destroy another object from Update or OnDestroy. The targets are
// plain pointers set by a test after creation; null means that nothing is destroyed.
class Tracked : public Component {
public:
    Tracked(Calls* calls, std::string label) : calls(calls), label(std::move(label)) {}
    void Update() override {
        calls->push_back(label + ".Update");
        if (destroyInUpdate) Object::Destroy(destroyInUpdate);
        if (destroyNowInUpdate) Object::DestroyImmediate(destroyNowInUpdate);
        // Cleared so that a later Update does not ask again through a pointer whose target may be
        // gone. When the target is this component's own entity, these writes rely on the memory
        // outliving the immediate destruction.
        destroyInUpdate = nullptr;
        destroyNowInUpdate = nullptr;
    }
    void OnDisable() override { calls->push_back(label + ".OnDisable"); }
    void OnDestroy() override {
        calls->push_back(label + ".OnDestroy");
        if (destroyInOnDestroy) Object::Destroy(destroyInOnDestroy);
    }
    Calls* calls;
    std::string label;
    Object* destroyInUpdate = nullptr;
    Object* destroyNowInUpdate = nullptr;
    Object* destroyInOnDestroy = nullptr;
};

class DestructionTest : public ::testing::Test {
protected:
    DestructionTest() { Log::SetEchoToStderr(false); }
    Tracked* Make(const std::string& label, Transform* parent = nullptr) {
        Entity* e = parent ? Entity::Create(label, parent) : Entity::Create(label);
        return e->AddComponent<Tracked>(&calls, label);
    }
    // Declared before app, so it is destroyed after it: a callback made while the application
    // shuts down still has a vector to write to.
    Calls calls;
    Application app;
};

TEST_F(DestructionTest, DestroyWaitsForTheEndOfTheFrameDestroyImmediateDoesNot) {
    Tracked* later = Make("later");
    Tracked* now = Make("now");
    Ref<Entity> laterEntity = later->GetEntity();
    Ref<Tracked> laterRef = later;
    Ref<Tracked> nowRef = now;

    Object::Destroy(later->GetEntity());
    // The repeated request is deliberate: the expected calls below hold a single later.OnDestroy.
    Object::Destroy(later->GetEntity());
    EXPECT_TRUE(laterRef) << "still there until the frame ends";
    // Either mark will do, because the request was made on the entity and not on the component.
    EXPECT_TRUE(later->IsDestroyRequested() || later->GetEntity()->IsDestroyRequested());
    Object::DestroyImmediate(now->GetEntity());
    EXPECT_FALSE(nowRef);
    // No now.Update appears, because the immediate destruction ran before any frame did.
    EXPECT_EQ(calls, (Calls{"now.OnDisable", "now.OnDestroy"}));
    calls.clear();

    app.Step();
    EXPECT_FALSE(laterRef);
    EXPECT_FALSE(laterEntity);
    // A pending request does not hold back the frame's Update; disabling and destroying follow it
    // at the end.
    EXPECT_EQ(calls, (Calls{"later.Update", "later.OnDisable", "later.OnDestroy"})) << "OnDestroy once";
    app.Step();
    // Still the three calls of the first step, so the second one reached no destroyed component.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DestructionTest, DestroyingAParentTakesItsChildrenAndTheirRefs) {
    Tracked* parent = Make("parent");
    Tracked* child = Make("child", parent->GetTransform());
    Ref<Tracked> childRef = child;
    Ref<Entity> childEntity = child->GetEntity();
    Object::DestroyImmediate(parent->GetEntity());
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childEntity);
    // The parent gets both of its callbacks before the child gets its first.
    EXPECT_EQ(calls, (Calls{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable", "child.OnDestroy"}));
    EXPECT_EQ(app.Scenes().GetActiveScene()->RootCount(), 0u);
}

TEST_F(DestructionTest, DestroyingAComponentLeavesItsEntity) {
    Tracked* t = Make("t");
    Entity* e = t->GetEntity();
    Ref<Tracked> ref = t;
    Object::Destroy(t);
    // The lookup skips the component at once, although the object itself stays until the step
    // below.
    EXPECT_EQ(e->GetComponent<Tracked>(), nullptr) << "a component waiting for destruction is not found";
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Object::IsAlive(e));
    EXPECT_EQ(e->Components().size(), 1u) << "only the transform is left";
    // Capturing starts here, so the count covers just the attempt on the transform, which is
    // refused with an error and leaves the transform alive.
    LogCapture log;
    Object::DestroyImmediate(e->GetTransform());
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Destroying the transform component is not permitted"), 1);
    EXPECT_TRUE(Object::IsAlive(e->GetTransform()));
}

TEST_F(DestructionTest, DestroyingInsideUpdate) {
    Tracked* a = Make("a");
    Tracked* b = Make("b");
    Tracked* c = Make("c");
    // The raw pointers b and c dangle after the second step, so the checks go through these
    // handles.
    Ref<Tracked> bRef = b, cRef = c;
    app.Step();  // Start
    calls.clear();

    // a destroys b at once: b is not updated afterwards this frame. c destroys itself (deferred).
    a->destroyNowInUpdate = b->GetEntity();
    // c finishes its own Update first, so its OnDisable and OnDestroy come last, at the end of the
    // frame, whereas b's fall between a.Update and c.Update.
    c->destroyInUpdate = c->GetEntity();
    app.Step();
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(calls, (Calls{"a.Update", "b.OnDisable", "b.OnDestroy", "c.Update", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(DestructionTest, OnDestroyMayDestroyOthersTheSameFrame) {
    Tracked* a = Make("a");
    Tracked* b = Make("b");
    Ref<Tracked> bRef = b;
    // This request is made while the end of the frame is already working through a's destruction.
    // One step must still remove b, so requests added during that work are handled in the same
    // pass.
    a->destroyInOnDestroy = b->GetEntity();
    Object::Destroy(a->GetEntity());
    app.Step();
    EXPECT_FALSE(bRef);
    app.Step();
    // Counted after a second step, so that a request left over and carried out again would show as
    // 2.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.OnDestroy"), 1);
}

}  // namespace

namespace {

// Tears down its own entity, or its parent's, at once from OnDestroy: the destruction already under way
// must not be run a second time over freed entities.
class Reentrant : public Component {
public:
    bool parentToo = false;
    // Points to a counter outside the component, which can still be read after the component is
    // gone.
    int* destroyed = nullptr;
    void OnDestroy() override {
        ++*destroyed;
        // Without a parent the choice falls back to the own entity, even when parentToo is set.
        Object::DestroyImmediate(parentToo && GetEntity()->Parent() ? GetEntity()->Parent() : GetEntity());
    }
};

TEST_F(DestructionTest, DestroyImmediateFromOnDestroyOfTheSameTree) {
    int destroyed = 0;
    for (bool parentToo : {false, true}) {
        SCOPED_TRACE(parentToo ? "destroys its parent" : "destroys its entity");
        Entity* root = Entity::Create("root");
        Entity* child = Entity::Create("child", root->GetTransform());
        auto* r = child->AddComponent<Reentrant>();
        r->destroyed = &destroyed;
        r->parentToo = parentToo;
        Ref<Entity> rootRef = root, childRef = child;
        Object::DestroyImmediate(root);
        EXPECT_FALSE(rootRef);
        EXPECT_FALSE(childRef);
    }
    // One call per round of the loop: 1 after destroying its entity, 2 after destroying its
    // parent. A callback run twice for the same component would raise the total.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(app.Scenes().GetActiveScene()->RootCount(), 0u);
}

}  // namespace

namespace {

// Code that goes on inside a component after it has destroyed itself or unloaded its own scene.
class Careless : public Component {
public:
    bool destroySelf = false;
    bool loadOtherScene = false;
    int updates = 0;
    void Update() override {
        // The lines after this still read and write members, so the memory has to last beyond the
        // immediate destruction.
        if (destroySelf) Object::DestroyImmediate(GetEntity());
        if (loadOtherScene) Application::Current().Scenes().LoadScene("Other");
        ++updates;  // still this object's memory until the frame ends
    }
};

TEST_F(DestructionTest, AnUpdateOutlivingItsOwnDestructionTouchesNoFreedMemory) {
    app.Scenes().Register("First", [](Scene& s) { Entity::Create("c", &s)->AddComponent<Careless>(); });
    app.Scenes().Register("Other", [](Scene&) {});
    app.Scenes().LoadScene("First");
    Ref<Scene> first = app.Scenes().GetActiveScene();
    // Created without naming a scene, so it lands in the active one, "First", and goes away when
    // "Other" replaces that scene.
    Ref<Careless> viaScene = Entity::Create("c2")->AddComponent<Careless>();
    Ref<Careless> self = Entity::Create("c3")->AddComponent<Careless>();
    // Both flags are still false here, so every component gets a plain update before the
    // destructive frame.
    app.Step();
    viaScene->loadOtherScene = true;
    self->destroySelf = true;
    app.Step();
    EXPECT_FALSE(viaScene);
    EXPECT_FALSE(self);
    EXPECT_FALSE(first) << "an unloaded scene reads as null at once";
    EXPECT_EQ(app.Scenes().GetActiveScene()->GetName(), "Other");
    // A further frame would reach any entry for the destroyed components that was left in the
    // update lists.
    app.Step();
}

}  // namespace
