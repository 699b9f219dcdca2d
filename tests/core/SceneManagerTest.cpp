/*
 * Loads, unloads and boots three small registered scenes and compares the order of component
 * callbacks with an exact list. Scene builders put a Probe in each scene, and the probes append
 * their Awake, Start and OnDestroy to one shared vector that the fixture owns. Tests clear that
 * vector midway so that a later comparison covers just the step under test. Frames run only where
 * a test calls Step, so synchronous loads show Awake but no Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace Engine;

namespace {

using Calls = std::vector<std::string>;

// Writes each lifecycle callback into a shared list. The callbacks dereference calls without a
// check, so the pointer has to be set before Awake runs; both the scene builders and
// ConstructionScope give that chance by holding Awake back.
class Probe : public Component {
public:
    Calls* calls = nullptr;
    std::string label;
    // Becomes part of the Awake entry, so "Menu.Awake(built)" proves that Awake ran after the
    // builder had finished its assignments, not inside AddComponent.
    std::string configured;  // set by the scene builder, read in Awake
    void Awake() override { calls->push_back(label + ".Awake(" + configured + ")"); }
    void Start() override { calls->push_back(label + ".Start"); }
    void OnDestroy() override { calls->push_back(label + ".OnDestroy"); }
};

class SceneManagerTest : public ::testing::Test {
protected:
    SceneManagerTest() {
        Log::SetEchoToStderr(false);
        for (const char* name : {"Menu", "Level", "Overlay"}) {
            // The builder keeps this and a pointer to a string literal, both of which outlive the
            // registration. Nothing is built here; the body runs once per load.
            app.Scenes().Register(name, [this, name](Scene&) {
                // The first access inserts a zero, so reading the count of a scene that was never
                // built also gives 0.
                ++builds[name];
                // No scene named: new entities go to the scene being built.
                auto* p = Entity::Create(std::string(name) + "Root")->AddComponent<Probe>();
                p->calls = &calls;
                p->label = name;
                p->configured = "built";
            });
        }
    }
    SceneManager& scenes() { return app.Scenes(); }
    // Declared before app and therefore destroyed after it, so an OnDestroy that runs while the
    // application is torn down still finds the list.
    Calls calls;
    std::map<std::string, int> builds;
    Application app;
};

TEST_F(SceneManagerTest, SingleLoadsReplaceAdditiveLoadsAdd) {
    Scene* menu = scenes().LoadScene("Menu");
    ASSERT_TRUE(menu);
    // A Ref tests false once its object is destroyed, which lets the check after the next single
    // load use it where a raw pointer would dangle.
    Ref<Probe> menuProbe = FindObjectOfType<Probe>();
    EXPECT_EQ(calls, (Calls{"Menu.Awake(built)"}));
    Scene* overlay = scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_EQ(scenes().GetActiveScene(), menu) << "an additive load does not change the active scene";
    EXPECT_EQ(overlay->GetRootGameObjects().at(0)->GetName(), "OverlayRoot");
    EXPECT_TRUE(menu->GetRootGameObjects().size() == 1);

    calls.clear();
    Scene* level = scenes().LoadScene("Level");
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_EQ(scenes().GetActiveScene(), level);
    EXPECT_FALSE(menuProbe);
    // Old scenes go first, the latest loaded before the earlier one, and only then does the new
    // scene wake. No Start appears because no frame has run.
    EXPECT_EQ(calls, (Calls{"Overlay.OnDestroy", "Menu.OnDestroy", "Level.Awake(built)"}));

    EXPECT_TRUE(scenes().UnloadScene("Level"));
    // The second unload finds nothing under that name and reports false; with no scene left, the
    // active scene is null.
    EXPECT_FALSE(scenes().UnloadScene("Level"));
    EXPECT_EQ(scenes().GetActiveScene(), nullptr);
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneActivatesAnother) {
    scenes().LoadScene("Menu");
    Scene* overlay = scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_TRUE(scenes().UnloadScene("Menu"));
    EXPECT_EQ(scenes().GetActiveScene(), overlay);
    // Outside a scene builder a new entity joins the active scene, so this also proves that the
    // switch to the overlay took effect.
    Entity* e = Entity::Create("later");
    EXPECT_EQ(e->GetScene(), overlay);
}

TEST_F(SceneManagerTest, AsyncLoadsAndUnloadsHappenNextFrame) {
    scenes().LoadScene("Menu");
    auto load = scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
    ASSERT_TRUE(load);
    bool completedSeen = false;
    load->completed.push_back([&] { completedSeen = true; });
    EXPECT_FALSE(load->isDone);
    // The request alone builds nothing; the builder runs inside the next Step.
    EXPECT_EQ(builds["Level"], 0);
    // Drops Menu.Awake from the synchronous load. Menu.Start is still due because no frame has run
    // yet, which is why it shows up next to the Level entries below.
    calls.clear();
    app.Step();
    EXPECT_TRUE(load->isDone);
    EXPECT_TRUE(completedSeen);
    EXPECT_EQ(builds["Level"], 1);
    ASSERT_TRUE(scenes().GetSceneByName("Level"));
    // Loaded at the start of the frame, its objects start in that same frame.
    EXPECT_EQ(calls, (Calls{"Level.Awake(built)", "Menu.Start", "Level.Start"}));

    auto unload = scenes().UnloadSceneAsync("Level");
    ASSERT_TRUE(unload);
    // An asynchronous unload leaves the scene findable until the next Step.
    EXPECT_TRUE(scenes().GetSceneByName("Level"));
    app.Step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(scenes().GetSceneByName("Level"));

    LogCapture log;
    EXPECT_EQ(scenes().LoadSceneAsync("Nowhere"), nullptr);
    // Level was unloaded by the Step above, so the request is refused with a null operation and an
    // error instead of one that never completes.
    EXPECT_EQ(scenes().UnloadSceneAsync("Level"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it has not been registered."), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Level' is not loaded and cannot be unloaded."), 1);
}

TEST_F(SceneManagerTest, AnUnknownSceneLeavesTheLoadedOnesAlone) {
    scenes().LoadScene("Menu");
    LogCapture log;
    // The default mode would replace Menu, so the name must be checked before anything is
    // unloaded.
    EXPECT_EQ(scenes().LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Scene 'Nowhere' couldn't be loaded because it has not been registered."), 1);
    EXPECT_TRUE(scenes().GetSceneByName("Menu"));
    EXPECT_TRUE(FindObjectOfType<Probe>());
}

TEST_F(SceneManagerTest, PersistentEntitiesSurviveSingleLoads) {
    scenes().LoadScene("Menu");
    Entity* keeper = Entity::Create("Keeper");
    Entity* child = Entity::Create("Child", keeper->GetTransform());
    {
        // Holds back Awake until the block ends. Without it the probe would wake inside
        // AddComponent with calls still null.
        ConstructionScope construction;
        auto* p = child->AddComponent<Probe>();
        p->calls = &calls;
        p->label = "kept";
    }
    // Called on the root alone; the child moves to the persistent scene with it, as the scene
    // comparison below checks.
    Entity::DontDestroyOnLoad(keeper);
    EXPECT_TRUE(keeper->GetScene()->IsPersistent());
    EXPECT_EQ(child->GetScene(), keeper->GetScene());
    calls.clear();

    scenes().LoadScene("Level");
    // A second replacement, back to a scene built before, shows that survival is not limited to
    // one load.
    scenes().LoadScene("Menu");
    EXPECT_TRUE(Object::IsAlive(child));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "kept.OnDestroy"), 0);
    EXPECT_EQ(FindEntity("Keeper"), keeper);
    // AllScenes includes the persistent scene, at the end, while sceneCount leaves it out.
    EXPECT_EQ(scenes().AllScenes().back(), scenes().PersistentScene());
    EXPECT_EQ(scenes().sceneCount(), 1) << "the persistent scene is not counted";
}

TEST_F(SceneManagerTest, BootRunsStartupActionsBeforeTheFirstSceneWakes) {
    std::string seenByAction;
    app.AddStartupAction([&] {
        // The first scene's objects exist, configured but not yet awake.
        Probe* inScene = FindObjectOfType<Probe>();
        // Captures the state at the moment the action runs: "Menu, 0 calls" means the Menu probe
        // has its label but its Awake has not been called.
        seenByAction = inScene ? inScene->label + ", " + std::to_string(calls.size()) + " calls" : "nothing";
        ConstructionScope construction;
        auto* own = Entity::Create("Singleton")->AddComponent<Probe>();
        own->calls = &calls;
        own->label = "Singleton";
        own->configured = "by action";
    });
    // A throwing action must not stop the boot: the exception ends up as one logged error and Menu
    // still wakes.
    app.AddStartupAction([] { throw std::runtime_error("start-up action failed"); });
    LogCapture log;
    int loadedEvents = 0;
    scenes().sceneLoaded.push_back([&](Scene*, LoadSceneMode) { ++loadedEvents; });
    app.Boot("Menu");
    EXPECT_EQ(seenByAction, "Menu, 0 calls");
    // The singleton wakes when the action's construction scope closes, so scene objects can rely
    // on it in their own Awake.
    EXPECT_EQ(calls, (Calls{"Singleton.Awake(by action)", "Menu.Awake(built)"}));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "start-up action failed"), 1);
    EXPECT_EQ(loadedEvents, 1);
    app.Boot("Level");
    EXPECT_EQ(builds["Level"], 0) << "booting twice does nothing";
}

}  // namespace
