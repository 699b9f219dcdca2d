/*
 * Checks which lifecycle callbacks a component receives, and in what order, as entities and
 * components are switched on and off, moved or stepped. Components append a line to one shared
 * list from inside their callbacks, and a test compares the whole list, so an extra, missing or
 * misplaced call fails it. Enabling and disabling are delivered within the call that causes them,
 * while Start needs a frame to be stepped. Tests clear the list after setup where the setup's own
 * calls are of no interest.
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

class Recorder : public Component {
public:
    Recorder(std::vector<std::string>* calls, std::string label) : calls(calls), label(std::move(label)) {}
    void Awake() override { calls->push_back(label + ".Awake"); }
    void OnEnable() override { calls->push_back(label + ".OnEnable"); }
    void Start() override { calls->push_back(label + ".Start"); }
    void OnDisable() override { calls->push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls->push_back(label + ".OnDestroy"); }
    std::vector<std::string>* calls;
    std::string label;
};

using Calls = std::vector<std::string>;

class ActivationTest : public ::testing::Test {
protected:
    ActivationTest() { Log::SetEchoToStderr(false); }
    Calls calls;  // outlives the application, whose end still delivers OnDisable
    Application app;
};

TEST_F(ActivationTest, HierarchyTogglesRunParentsBeforeChildrenAndSkipInactiveOnes) {
    Entity* root = Entity::Create("root");
    Entity* child = Entity::Create("child", root->GetTransform());
    Entity* off = Entity::Create("off", root->GetTransform());
    Entity* grandchild = Entity::Create("grandchild", child->GetTransform());
    // Switched off before its recorder is added, so that recorder has not woken yet; the other
    // three woke while being added, and those calls are what the clear below drops.
    off->SetActive(false);
    root->AddComponent<Recorder>(&calls, "root");
    child->AddComponent<Recorder>(&calls, "child");
    off->AddComponent<Recorder>(&calls, "off");
    grandchild->AddComponent<Recorder>(&calls, "grand");
    calls.clear();

    root->SetActive(false);
    EXPECT_EQ(calls, (Calls{"root.OnDisable", "child.OnDisable", "grand.OnDisable"}));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    calls.clear();

    root->SetActive(false);
    EXPECT_TRUE(calls.empty()) << "no change, no callbacks";
    root->SetActive(true);
    EXPECT_EQ(calls, (Calls{"root.OnEnable", "child.OnEnable", "grand.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy()) << "an entity switched off itself stays off";
    calls.clear();

    off->SetActive(true);
    EXPECT_EQ(calls, (Calls{"off.Awake", "off.OnEnable"})) << "Awake waits until first active";
}

TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDisables) {
    Entity* inactive = Entity::Create("inactive");
    inactive->SetActive(false);
    Entity* mover = Entity::Create("mover");
    mover->AddComponent<Recorder>(&calls, "m");
    calls.clear();
    mover->SetParent(inactive);
    EXPECT_EQ(calls, (Calls{"m.OnDisable"}));
    // Back at the root the component is enabled again but not woken again.
    mover->SetParent(nullptr);
    EXPECT_EQ(calls, (Calls{"m.OnDisable", "m.OnEnable"}));
}

TEST_F(ActivationTest, DisabledComponentsAwakeButStartOnlyOnceEnabled) {
    Entity* e = Entity::Create("e");
    e->SetActive(false);
    auto* r = e->AddComponent<Recorder>(&calls, "r");
    // Disabled while its entity is still inactive, so the first activation must wake it without
    // enabling it.
    r->SetEnabled(false);
    e->SetActive(true);
    EXPECT_EQ(calls, (Calls{"r.Awake"}));
    EXPECT_FALSE(r->IsActiveAndEnabled());
    app.RunFrames(2);
    EXPECT_EQ(calls, (Calls{"r.Awake"})) << "no Start while disabled";
    r->SetEnabled(true);
    app.Step();
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start"}));
    // Off and on again within one frame still gives both callbacks; the step after them would
    // deliver a second Start if one were queued.
    r->SetEnabled(false);
    r->SetEnabled(true);
    app.Step();
    EXPECT_EQ(calls, (Calls{"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable", "r.OnEnable"})) << "Start runs once";
}

// A component that switches its own entity off when enabled: the engine must not deliver a stale OnEnable
// after the OnDisable, nor queue a Start for a component that is off.
class SelfDisabler : public Component {
public:
    std::vector<std::string>* calls = nullptr;
    void OnEnable() override {
        calls->push_back("OnEnable");
        GetEntity()->SetActive(false);
    }
    void OnDisable() override { calls->push_back("OnDisable"); }
    void Start() override { calls->push_back("Start"); }
};

TEST_F(ActivationTest, SwitchingOffInsideOnEnable) {
    Entity* e = Entity::Create("e");
    // Adding the component to an inactive entity keeps OnEnable from running while its list
    // pointer is still null.
    e->SetActive(false);
    auto* s = e->AddComponent<SelfDisabler>();
    s->calls = &calls;
    // OnEnable switches the entity off from inside this call, so OnDisable is recorded before the
    // call returns. The step that follows gives a wrongly queued Start its chance to show up in
    // the list.
    e->SetActive(true);
    app.Step();
    EXPECT_EQ(calls, (Calls{"OnEnable", "OnDisable"}));
    EXPECT_FALSE(e->activeSelf());
}

}  // namespace
