/*
 * Checks how a type-keyed store is filled from a scene and from data assets. The fixture writes
 * two assets and the settings that list them, and scenes are built by lambdas that hand their
 * objects back through captured pointers. A populator made in such a scene gathers the stored
 * behaviours and markers, then writes them to a blackboard on request, where a later object of the
 * same type replaces the earlier one with a warning. The last tests skip the populator and call
 * the scene object table and the marker directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "Plinth/BB/AssetsBlackboardSettings.h"
#include "Plinth/BB/Blackboard.h"
#include "Plinth/BB/BlackboardPopulator.h"
#include "Plinth/BB/SceneObjectsBlackboard.h"
#include "Plinth/BB/StoredBehaviour.h"
#include "Plinth/BB/StoredComponent.h"
#include "Plinth/BB/StoredSerializedBehaviour.h"
#include "tests/support/TempContent.h"

using namespace Marlow::Plinth::BB;
using Engine::Entity;
using Engine::LogLevel;

namespace {

class Alpha : public StoredBehaviour {};
class Beta : public StoredSerializedBehaviour {};
// Not a stored behaviour, so it reaches a blackboard only through a scene object entry or a
// StoredComponent marker.
class Gamma : public Engine::Component {};
// Tells an exact type match from one that also accepts derived types.
class SubGamma : public Gamma {};
class Delta : public Engine::Component {};

class TuningData : public Engine::DataAsset {};

// Builds the full warning text, so a test can count the replacements for one type and leave other
// messages out.
std::string AddOverKey(const std::string& type) {
    return "You are adding a new object of type '" + type + "' to the storage while there is another of that type in there";
}

class BlackboardPopulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        // The type name has to be known before an asset with that name in its JSON is loaded, so
        // this comes ahead of everything that reads the content.
        Engine::TypeRegistry::Register<TuningData, Engine::DataAsset>("TuningData");
        Engine::Resources::SetContentRoot(content.Root());
        content.WriteAsset("Data/First", R"({"type": "TuningData"})");
        content.WriteAsset("Data/Second", R"({"type": "TuningData"})");
        content.WriteAsset("AssetsBlackboardSettings",
                           R"({"type": "AssetsBlackboardSettings", "dataAssets": ["Data/First", "Data/Second"]})");
    }

    // Registers the scene and loads it at once. The builders capture locals of the test by
    // reference, and those are filled by the time this returns.
    Engine::Scene* Load(const std::string& name, Engine::SceneManager::Builder builder) {
        app.Scenes().Register(name, std::move(builder));
        return app.Scenes().LoadScene(name);
    }

    TempContent content;
    Engine::Application app;
    // As a member it is there before SetUp runs, so messages from building and loading the scene
    // are counted too.
    Engine::LogCapture log;
    Blackboard bb;
};

TEST_F(BlackboardPopulatorTest, FillsInDeclaredOrderAndTheLastWriterWins) {
    Gamma* sceneGamma = nullptr;
    Alpha* early = nullptr;
    Alpha* marked = nullptr;
    Alpha* late = nullptr;
    Beta* beta = nullptr;
    Gamma* markedGamma = nullptr;
    BlackboardPopulator* populator = nullptr;
    Load("Main", [&](Engine::Scene& scene) {
        populator = Entity::Create("Populator", &scene)->AddComponent<BlackboardPopulator>();
        auto* objects = Entity::Create("Objects", &scene)->AddComponent<SceneObjectsBlackboard>();
        populator->sceneObjectsBlackboard = objects;
        sceneGamma = Entity::Create("SceneGamma", &scene)->AddComponent<Gamma>();
        objects->SetSceneObject<Gamma>(sceneGamma);

        Entity* inactive = Entity::Create("Early", &scene);
        // Switched off before its component is added. It is still collected, which is why it
        // counts towards the Alpha warnings below.
        inactive->SetActive(false);
        early = inactive->AddComponent<Alpha>();
        // A marker that stores this entity's Alpha: markers come after every stored behaviour.
        Entity* markedEntity = Entity::Create("Marked", &scene);
        marked = markedEntity->AddComponent<Alpha>();
        markedEntity->AddComponent<StoredComponent>()->StoreAsType = marked;
        late = Entity::Create("Late", &scene)->AddComponent<Alpha>();
        beta = Entity::Create("Beta", &scene)->AddComponent<Beta>();
        // A marker whose selector sits on another entity stores its own entity's component of that type.
        Entity* gammaMarker = Entity::Create("GammaMarker", &scene);
        markedGamma = gammaMarker->AddComponent<Gamma>();
        gammaMarker->AddComponent<StoredComponent>()->StoreAsType = sceneGamma;
    });
    ASSERT_EQ(BlackboardPopulator::Instance(), populator);

    // Put in beforehand to show that InitializeBlackboard starts from an empty store. It lives on
    // the stack, and the blackboard is only given its address.
    Engine::Object leftover;
    bb.Add(&leftover);
    populator->InitializeBlackboard(bb);

    EXPECT_EQ(bb.Get<Engine::Object>(), nullptr) << "the blackboard is emptied first";
    // The entity made last holds another Alpha, yet the marked one wins, because its marker stores
    // it a second time after all the stored behaviours.
    EXPECT_EQ(bb.Get<Alpha>(), marked);
    EXPECT_EQ(bb.Get<Beta>(), beta);
    EXPECT_EQ(bb.Get<Gamma>(), markedGamma) << "the scene objects come before the markers";
    ASSERT_NE(bb.Get<TuningData>(), nullptr);
    // Both assets have the same type and therefore share one key. The settings list Second last,
    // so it is the one that remains.
    EXPECT_EQ(bb.Get<TuningData>(), Engine::Resources::Load<TuningData>("Data/Second").Get());
    EXPECT_NE(early, nullptr);

    // early, marked and late as stored behaviours, then marked again by its marker.
    EXPECT_EQ(log.Count(LogLevel::Warning, AddOverKey("Alpha")), 3);
    // The first object of a type is stored silently and each later one warns. Gamma is stored
    // twice, from the scene object table and then from the marker, which gives one warning; the
    // two data assets give one in the same way.
    EXPECT_EQ(log.Count(LogLevel::Warning, AddOverKey("Gamma")), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, AddOverKey("TuningData")), 1);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

TEST_F(BlackboardPopulatorTest, InactiveStoredObjectsAreStoredLikeActiveOnes) {
    BlackboardPopulator* populator = nullptr;
    Beta* hidden = nullptr;
    Load("Main", [&](Engine::Scene& scene) {
        populator = Entity::Create("Populator", &scene)->AddComponent<BlackboardPopulator>();
        Entity* parent = Entity::Create("Hidden", &scene);
        parent->SetActive(false);
        // The component's own entity is active and only its parent is switched off, so this covers
        // objects that are inactive through the hierarchy.
        hidden = Entity::Create("Deep", parent->GetTransform())->AddComponent<Beta>();
    });
    populator->InitializeBlackboard(bb);
    EXPECT_EQ(bb.Get<Beta>(), hidden);
}

TEST_F(BlackboardPopulatorTest, TheListsAreCollectedOnceAndASceneCanBeAddedLater) {
    BlackboardPopulator* populator = nullptr;
    Load("Main", [&](Engine::Scene& scene) {
        populator = Entity::Create("Populator", &scene)->AddComponent<BlackboardPopulator>();
    });
    // Made once the scene is loaded and the populator has its lists. InitializeBlackboard works
    // from those lists and does not search the scene again.
    Alpha* later = Entity::Create("Later")->AddComponent<Alpha>();
    populator->InitializeBlackboard(bb);
    EXPECT_EQ(bb.Get<Alpha>(), nullptr) << "made after the populator, so never collected";

    Alpha* extra = nullptr;
    app.Scenes().Register("Extra", [&](Engine::Scene& scene) {
        extra = Entity::Create("Extra", &scene)->AddComponent<Alpha>();
        Entity::Create("ExtraBeta", &scene)->AddComponent<Beta>();
    });
    // Loaded additively, so the first scene and the populator in it stay alive.
    Engine::Scene* extraScene = app.Scenes().LoadScene("Extra", Engine::LoadSceneMode::Additive);
    // Adds to what the blackboard holds and does not empty it, unlike InitializeBlackboard. The
    // data asset from the earlier call is therefore still found below.
    populator->PopulateBlackboardFromScene(bb, extraScene);
    EXPECT_EQ(bb.Get<Alpha>(), extra) << "only the given scene is searched";
    EXPECT_NE(bb.Get<Beta>(), nullptr);
    EXPECT_NE(bb.Get<TuningData>(), nullptr) << "nothing was emptied";
    EXPECT_NE(later, nullptr);
}

TEST_F(BlackboardPopulatorTest, AtStartUpOneIsMadeUnlessTheFirstSceneHoldsOne) {
    // This scene has no populator, so the one found after the boot must come from the start-up
    // action.
    app.Scenes().Register("Main", [](Engine::Scene& scene) { Entity::Create("Stored", &scene)->AddComponent<Alpha>(); });
    app.AddStartupAction([] { BlackboardPopulator::CreateIfDoesntExist(true); });
    app.Boot("Main");
    BlackboardPopulator* populator = BlackboardPopulator::Instance();
    ASSERT_NE(populator, nullptr);
    EXPECT_EQ(populator->GetEntity()->GetName(), "[BlackboardPopulator]");
    // A populator made this way is placed under the shared parent for persistent objects. The next
    // test relies on that: if the parent is absent, none was made.
    EXPECT_EQ(populator->GetEntity()->Parent()->GetName(), "[PersistentSingletons]");
    populator->InitializeBlackboard(bb);
    EXPECT_NE(bb.Get<Alpha>(), nullptr) << "the first scene's objects were collected";
}

TEST_F(BlackboardPopulatorTest, APopulatorPlacedInTheFirstSceneIsTheOneUsed) {
    BlackboardPopulator* placed = nullptr;
    app.Scenes().Register("Main", [&](Engine::Scene& scene) {
        placed = Entity::Create("Populator", &scene)->AddComponent<BlackboardPopulator>();
    });
    app.AddStartupAction([] { BlackboardPopulator::CreateIfDoesntExist(true); });
    app.Boot("Main");
    // Gives a second populator a frame to turn up before its absence is checked.
    app.Step();
    EXPECT_EQ(BlackboardPopulator::Instance(), placed);
    EXPECT_EQ(Engine::FindEntity("[PersistentSingletons]"), nullptr);
}

TEST_F(BlackboardPopulatorTest, MissingSettingsAssetIsLoggedAndTheSceneIsStillStored) {
    // SetUp has just written this file. It has to go before the populator first asks for the
    // settings.
    std::filesystem::remove(content.Root() / "Resources" / "AssetsBlackboardSettings.json");
    BlackboardPopulator* populator = nullptr;
    Load("Main", [&](Engine::Scene& scene) {
        populator = Entity::Create("Populator", &scene)->AddComponent<BlackboardPopulator>();
        Entity::Create("Stored", &scene)->AddComponent<Alpha>();
    });
    populator->InitializeBlackboard(bb);
    EXPECT_NE(bb.Get<Alpha>(), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "AssetsBlackboardSettings is missing"), 1);
}

TEST(AssetsBlackboardSettingsContentTest, TheShippedSettingsLoad) {
    Engine::Log::SetEchoToStderr(false);
    Engine::Application app;
    Engine::LogCapture log;
    EXPECT_NE(AssetsBlackboardSettings::GlobalInstance(), nullptr);
    // A settings object could exist although one of its assets failed to load, so the log is
    // checked as well as the pointer.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
}

// Needs neither content nor a populator, because these tests call CopyToBlackboard and
// SaveToBlackboard themselves.
class SceneObjectsBlackboardTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }
    Engine::Application app;
    Engine::LogCapture log;
    Blackboard bb;
};

TEST_F(SceneObjectsBlackboardTest, StoresTheFoundComponentUnderItsOwnTypeAndReportsMisses) {
    auto* objects = Entity::Create("Objects")->AddComponent<SceneObjectsBlackboard>();
    Entity* lonely = Entity::Create("Lonely");
    Entity* rich = Entity::Create("Rich");
    SubGamma* sub = rich->AddComponent<SubGamma>();
    Delta* delta = rich->AddComponent<Delta>();
    // The template argument is the type to look for, and the component passed in only says which
    // entity to search. There is one entry for each type, so setting Gamma again below replaces
    // this one.
    objects->SetSceneObject<Gamma>(lonely->AddComponent<Delta>());  // Lonely has no Gamma
    objects->SetSceneObject<Delta>(sub);                            // K picks Rich's Delta, not the referenced one
    objects->SetSceneObject<Gamma>(delta);                          // replaces the first entry: Rich has a Gamma

    objects->CopyToBlackboard(bb);
    EXPECT_EQ(bb.Get<SubGamma>(), sub) << "keyed by the found component's runtime type";
    // The Gamma entry found a SubGamma, which is a Gamma, but it was stored under its own type.
    // Asking for the base type does not find it.
    EXPECT_EQ(bb.Get<Gamma>(), nullptr);
    EXPECT_EQ(bb.Get<Delta>(), delta);
    // An empty log also proves that the replaced entry for Lonely was never tried, since it would
    // have been reported as a miss.
    EXPECT_TRUE(log.Entries().empty());

    objects->SetSceneObject<Gamma>(lonely->GetComponent<Delta>());
    // Without this the Delta of the first copy would still be there, and finding it below would
    // not prove that the second copy went on past the failed entry.
    bb.ResetBlackboard();
    objects->CopyToBlackboard(bb);
    const std::string error =
        "You are trying to add scene object 'Lonely' to storage as type 'Gamma', but it has no component of that type.";
    ASSERT_EQ(log.Count(LogLevel::Error, error), 1);
    // The message points to the component that holds the table, not to the entity that lacks the
    // type.
    EXPECT_EQ(log.Entries().back().contextId, objects->GetInstanceID());
    EXPECT_EQ(bb.Get<Delta>(), delta) << "the other entries go on";
}

TEST_F(SceneObjectsBlackboardTest, AStoredComponentWithoutAMatchLogsAndStoresNothing) {
    Entity* elsewhere = Entity::Create("Elsewhere");
    // Lends the marker its type and nothing else: it sits on another entity and must not be stored
    // itself.
    Gamma* selector = elsewhere->AddComponent<Gamma>();
    Entity* markerEntity = Entity::Create("Marker");
    markerEntity->AddComponent<SubGamma>();  // not exactly a Gamma
    auto* marker = markerEntity->AddComponent<StoredComponent>();
    marker->StoreAsType = selector;
    // The marker wants exactly the selector's type on its own entity. A SubGamma is not enough
    // here, although the scene object table accepts one for a Gamma entry.
    marker->SaveToBlackboard(bb);
    EXPECT_EQ(bb.Get<Gamma>(), nullptr);
    EXPECT_EQ(bb.Get<SubGamma>(), nullptr);
    const std::string error =
        "You are trying to add scene object 'Marker' to storage as type 'Elsewhere (Gamma)', but it has no component of "
        "that type.";
    ASSERT_EQ(log.Count(LogLevel::Error, error), 1);
    EXPECT_EQ(log.Entries().back().contextId, marker->GetInstanceID());

    log.Clear();
    // With no selector there is no type to look for, so the call must log one error and return
    // normally.
    marker->StoreAsType = nullptr;
    marker->SaveToBlackboard(bb);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "has no StoreAsType"), 1);
}

}  // namespace
