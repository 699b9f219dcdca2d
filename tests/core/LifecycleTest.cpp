/*
 * Checks the order of component callbacks from creation to destruction, and what delays Awake.
 * Probes append their tag and callback name to a vector shared by the whole file, which SetUp
 * empties before each test. On an active entity Awake and OnEnable run inside AddComponent, Start
 * waits for the first frame, and destruction runs at a frame's end. An inactive parent or a scene
 * still being built postpones Awake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

std::vector<std::string> calls;

class Probe : public Component {
public:
    std::string tag;
    // The tag comes in through the constructor because Awake may run before AddComponent returns,
    // too early for a field set by the caller.
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override { calls.push_back(tag + ".Update"); }
    void LateUpdate() override { calls.push_back(tag + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        Log::SetEchoToStderr(false);
    }
    Application app;
};

TEST_F(LifecycleTest, CallbacksRunInOrderOverFrames) {
    Entity* e = Entity::Create("e");
    e->AddComponent<Probe>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    app.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    Object::Destroy(e);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    app.Step();
    // The doomed component still gets a full frame; Start is missing because it already ran in the
    // first one.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveParentHoldsBackAwakeUntilActivated) {
    Entity* parent = Entity::Create("parent");
    parent->SetActive(false);
    Entity* child = Entity::Create("child", parent->GetTransform());
    Ref<Probe> probe = child->AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "c.OnDisable");
    Object::DestroyImmediate(parent);
    EXPECT_EQ(probe, nullptr);
    // The probe was disabled along with its parent above, so destruction ends with OnDestroy as
    // the last call.
    EXPECT_EQ(calls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, SceneBuilderSetsFieldsBeforeAwake) {
    std::string seen;
    class Reader : public Component {
    public:
        std::string* out = nullptr;
        std::string value;
        // Writes through out without a null check, so it depends on the builder having set that
        // field first.
        void Awake() override { *out = value; }
    };
    // AddComponent must not run Awake here, unlike on an active entity outside a builder: out
    // would still be null, and value empty.
    app.Scenes().Register("Main", [&](Scene& scene) {
        Entity* e = Entity::Create("r", &scene);
        auto* r = e->AddComponent<Reader>();
        r->out = &seen;
        r->value = "configured";
    });
    app.Scenes().LoadScene("Main");
    EXPECT_EQ(seen, "configured");
}

}  // namespace
