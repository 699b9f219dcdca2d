/*
 * Checks that a singleton component keeps one live instance, whether it is placed in a scene,
 * added twice or made on demand. Manager counts its own callbacks, so a test can tell the kept
 * instance from a duplicate that was turned away. The tests then follow the instance through scene
 * builds, frame steps, scene loads and destruction, asking the static accessor after each change.
 * Removal shows up after a step, so the tests step the application before they look for what is
 * gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "Plinth/SingletonBehaviour.h"

using Marlow::Plinth::SingletonBehaviour;

namespace {

class Manager : public SingletonBehaviour<Manager> {
public:
    int setUps = 0;
    // One counter for all three callbacks: if any of them runs on a duplicate, the value is no
    // longer 0.
    int lifeCalls = 0;  // OnEnable, Start and Update

protected:
    void OnEnable() override { ++lifeCalls; }
    void Start() override { ++lifeCalls; }
    void Update() override { ++lifeCalls; }
    // The base runs first so that the check below sees its decision. A duplicate returns before
    // the count, so setUps stays 0 on it and reaches 1 on the kept instance.
    void Awake() override {
        SingletonBehaviour::Awake();
        if (!IsSingletonInstance()) return;
        ++setUps;
    }
};

// A framework front-end and the game's concrete class, as the ads manager is.
class AdsManager : public SingletonBehaviour<AdsManager> {};
// Derives from AdsManager and not from a SingletonBehaviour of its own, so it fills AdsManager's
// single place and is reached through AdsManager::Instance().
class GleamAdsManager : public AdsManager {};

class SingletonBehaviourTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }

    // Registers and loads in one go. The builder has run by the time this returns, so locals that
    // a test's lambda fills by reference can be used straight after.
    Engine::Scene* Load(const std::string& name, Engine::SceneManager::Builder builder) {
        app.Scenes().Register(name, std::move(builder));
        return app.Scenes().LoadScene(name);
    }
    static int CountNamed(const Engine::Scene& scene, const std::string& name) {
        int count = 0;
        scene.Walk([&](Engine::Entity* e) {
            count += e->GetName() == name ? 1 : 0;
            return true;
        });
        return count;
    }

    Engine::Application app;
};

TEST_F(SingletonBehaviourTest, TheFirstOfTwoInASceneStaysAndTheOtherComponentGoes) {
    Engine::Entity* firstEntity = nullptr;
    Engine::Entity* secondEntity = nullptr;
    Load("Main", [&](Engine::Scene& scene) {
        firstEntity = Engine::Entity::Create("First", &scene);
        firstEntity->AddComponent<Manager>();
        secondEntity = Engine::Entity::Create("Second", &scene);
        secondEntity->AddComponent<Manager>();
    });
    // Taken before the step, because a Ref reads as null once its object is destroyed, while the
    // raw pointer would give no sign of it.
    Engine::Ref<Engine::Entity> second(secondEntity);
    app.Step();
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->GetEntity(), firstEntity);
    EXPECT_EQ(Manager::Instance()->setUps, 1);
    ASSERT_TRUE(second) << "only the component goes, not its entity";
    EXPECT_EQ(second->GetComponent<Manager>(), nullptr);
}

TEST_F(SingletonBehaviourTest, ALaterDuplicateRemovesItselfWithoutRunningItsSetUp) {
    Manager* kept = Engine::Entity::Create("Kept")->AddComponent<Manager>();
    Engine::Entity* other = Engine::Entity::Create("Other");
    Engine::Ref<Manager> duplicate(other->AddComponent<Manager>());
    EXPECT_EQ(duplicate->setUps, 0);
    EXPECT_EQ(duplicate->lifeCalls, 0);
    Manager* dying = duplicate.Get();
    // Starts at -1, a value no count can have. It stays there if the hook never runs or the
    // duplicate is already gone by then, so the check for 0 also proves that the duplicate was
    // still alive at the end of the frame.
    int duplicateCallsAtFrameEnd = -1;
    app.AddFrameHook(Engine::FrameStage::EndOfFrame, [&] {
        if (duplicate) duplicateCallsAtFrameEnd = dying->lifeCalls;
    });
    app.Step();
    EXPECT_EQ(duplicateCallsAtFrameEnd, 0) << "a duplicate does nothing before it goes";
    EXPECT_EQ(duplicate, nullptr);
    EXPECT_EQ(Manager::Instance(), kept);
    EXPECT_EQ(kept->setUps, 1);
}

TEST_F(SingletonBehaviourTest, InstanceIsNullWhenThereIsNoneAndFindsAnActiveOne) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    Engine::Entity* hidden = Engine::Entity::Create("Hidden");
    // Switched off before the component is added, so there is no moment at which an active Manager
    // could be found and cached.
    hidden->SetActive(false);
    hidden->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), nullptr) << "an inactive one is not found";
    hidden->SetActive(true);
    EXPECT_EQ(Manager::Instance(), hidden->GetComponent<Manager>());
}

TEST_F(SingletonBehaviourTest, PersistentCreationTwiceMakesOneHolderWithOneChild) {
    Manager* first = Manager::CreateIfDoesntExist(true);
    // The second call has to return the first one's result; a second object would show up below as
    // another holder or a second child.
    Manager* second = Manager::CreateIfDoesntExist(true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(first->setUps, 1);

    Engine::Scene* persistent = app.Scenes().PersistentScene();
    EXPECT_EQ(CountNamed(*persistent, "[PersistentSingletons]"), 1);
    Engine::Entity* holder = first->GetEntity()->Parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetName(), "[PersistentSingletons]");
    EXPECT_EQ(holder->GetScene(), persistent);
    EXPECT_EQ(holder->Children().size(), 1u);
    EXPECT_EQ(first->GetEntity()->GetName(), "[Manager]");
}

TEST_F(SingletonBehaviourTest, TheChildIsNamedAfterTheBaseTypeNotTheDerivedOne) {
    // The template argument picks the class that is created, while the class the call is made on
    // gives the bracketed name and the place where the instance is kept.
    AdsManager* ads = AdsManager::CreateIfDoesntExist<GleamAdsManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_NE(dynamic_cast<GleamAdsManager*>(ads), nullptr);
    EXPECT_EQ(ads->GetEntity()->GetName(), "[AdsManager]");
    EXPECT_EQ(ads->GetEntity()->Parent()->GetName(), "[Singletons]");
    EXPECT_EQ(AdsManager::Instance(), ads);

    // Another singleton reuses the ordinary holder.
    Manager* manager = Manager::CreateIfDoesntExist();
    EXPECT_EQ(manager->GetEntity()->Parent(), ads->GetEntity()->Parent());
}

TEST_F(SingletonBehaviourTest, AnInstanceAlreadyInTheSceneTakesPrecedence) {
    Manager* placed = Engine::Entity::Create("Placed")->AddComponent<Manager>();
    // Asking for a persistent one does not move or replace the placed instance, and no holder is
    // made for it.
    EXPECT_EQ(Manager::CreateIfDoesntExist(true), placed);
    EXPECT_EQ(Engine::FindEntity("[PersistentSingletons]"), nullptr) << "nothing is made";
}

TEST_F(SingletonBehaviourTest, CreationInsideASceneBuildIsCachedAtOnce) {
    Manager* first = nullptr;
    Manager* second = nullptr;
    Load("Main", [&](Engine::Scene&) {
        first = Manager::CreateIfDoesntExist();
        EXPECT_EQ(first->setUps, 0) << "Awake waits for the build to end";
        // Awake has not run yet at this point, so the first call itself must leave the instance
        // where this one can find it. Were that left to Awake, two managers would be made.
        second = Manager::CreateIfDoesntExist();
    });
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->setUps, 1);
    app.Step();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(CountNamed(*app.Scenes().GetActiveScene(), "[Manager]"), 1);
}

TEST_F(SingletonBehaviourTest, PersistentHolderSurvivesASceneLoadAndAnOrdinaryOneDoesNot) {
    app.Scenes().Register("Next", [](Engine::Scene& scene) { Engine::Entity::Create("Floor", &scene); });
    // Main has to be the active scene before the two are created, so that the ordinary holder
    // belongs to a scene that the load of Next replaces.
    Load("Main", [](Engine::Scene&) {});
    Manager* persistent = Manager::CreateIfDoesntExist(true);
    AdsManager* ordinary = AdsManager::CreateIfDoesntExist();
    Engine::Ref<AdsManager> ordinaryRef(ordinary);

    app.Scenes().LoadScene("Next");
    app.Step();
    EXPECT_EQ(Manager::Instance(), persistent);
    EXPECT_NE(Engine::FindEntity("[PersistentSingletons]"), nullptr);
    EXPECT_EQ(ordinaryRef, nullptr);
    EXPECT_EQ(Engine::FindEntity("[Singletons]"), nullptr);
    EXPECT_EQ(AdsManager::Instance(), nullptr) << "a fresh search finds none";

    // The old instance went with its scene, so this has to build a new one and not hand back a
    // stale pointer.
    AdsManager* again = AdsManager::CreateIfDoesntExist();
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(AdsManager::Instance(), again);
}

TEST_F(SingletonBehaviourTest, AfterTheCachedOneIsDestroyedInstanceSearchesAgain) {
    Manager* first = Engine::Entity::Create("First")->AddComponent<Manager>();
    ASSERT_EQ(Manager::Instance(), first);
    Engine::Object::Destroy(first->GetEntity());
    // Lets the destroy take effect before the accessor is asked again.
    app.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);

    // A new one in the scene, made while none was live, is found and kept.
    Manager* next = Engine::Entity::Create("Next")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), next);
    EXPECT_EQ(next->setUps, 1);
}

}  // namespace
