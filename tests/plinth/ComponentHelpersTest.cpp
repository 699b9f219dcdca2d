/*
 * Checks helpers that find, add, copy and destroy components and that run actions on objects which
 * may be gone. Each test builds a small entity tree inside a fresh application and looks at the
 * tree after the call. Two timings matter: the destroy helpers take effect only when the
 * application steps, while DestroyImmediate acts at once. Where an object is expected to die, the
 * test holds it in a Ref, which reads as false afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "Plinth/EngineObjectExtensions.h"
#include "Plinth/EntityExtensions.h"
#include "Plinth/GeneralUtils.h"
#include "Plinth/ICopyableComponent.h"
#include "Plinth/TransformExtensions.h"

using namespace Marlow::Plinth;
using Engine::Entity;

namespace {

class Marker : public Engine::Component {
public:
    std::string label;
};

// Copying is split in two: CopyTo picks the concrete type to add to the destination, and
// CopyFields fills in the values. A subclass overrides the first and reuses the second.
class Sparkle : public Engine::Component, public ICopyableComponent {
public:
    float Speed = 1.0f;
    std::string Colour = "white";
    Engine::Component* CopyTo(Entity& destination) const override {
        auto* copy = destination.AddComponent<Sparkle>();
        CopyFields(*copy);
        return copy;
    }

protected:
    // Takes a Sparkle reference, so a GoldSparkle can be passed too and gets its inherited fields
    // set.
    void CopyFields(Sparkle& copy) const {
        copy.Speed = Speed;
        copy.Colour = Colour;
    }
};

class GoldSparkle : public Sparkle {
public:
    int Carats = 0;
    // Needed in each copyable subclass. With the inherited version the destination would get a
    // plain Sparkle and Carats would be lost.
    Engine::Component* CopyTo(Entity& destination) const override {
        auto* copy = destination.AddComponent<GoldSparkle>();
        CopyFields(*copy);
        copy->Carats = Carats;
        return copy;
    }
};

class ComponentHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Log::SetEchoToStderr(false); }
    Engine::Application app;
};

TEST_F(ComponentHelpersTest, FindObjectsOfTypeAllWalksRootsInOrderDepthFirstIncludingInactive) {
    Engine::Scene* scene = app.Scenes().GetActiveScene();
    Entity* a = Entity::Create("A", scene);
    Entity* a1 = Entity::Create("A1", a->GetTransform());
    Entity* a1x = Entity::Create("A1x", a1->GetTransform());
    Entity* a2 = Entity::Create("A2", a->GetTransform());
    Entity* b = Entity::Create("B", scene);
    a1->SetActive(false);
    // Components are added in a scrambled order, so the expected result can come only from walking
    // the tree, not from the order of creation.
    for (Entity* e : {b, a2, a1x, a, a1}) e->AddComponent<Marker>()->label = e->GetName();
    a->AddComponent<Marker>()->label = "A#2";

    std::vector<std::string> order;
    for (Marker* m : GeneralUtils::FindObjectsOfTypeAll<Marker>()) order.push_back(m->label);
    // A gives both its markers before its children. A1 is inactive but still listed, its child A1x
    // comes before its sibling A2, and the second root B is last.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A#2", "A1", "A1x", "A2", "B"}));

    // The builder runs when the scene is loaded. Additive loading keeps the first scene and leaves
    // it active, so the count for the active scene stays at 6.
    app.Scenes().Register("Other", [](Engine::Scene& s) { Entity::Create("C", &s)->AddComponent<Marker>(); });
    Engine::Scene* other = app.Scenes().LoadScene("Other", Engine::LoadSceneMode::Additive);
    ASSERT_EQ(GeneralUtils::FindObjectsOfTypeAll<Marker>(*other).size(), 1u);
    EXPECT_EQ(GeneralUtils::FindObjectsOfTypeAll<Marker>().size(), 6u) << "the active scene only";
}

TEST_F(ComponentHelpersTest, AddComponentReturnsTheExistingOneUnlessDuplicatesAreAllowed) {
    Entity* e = Entity::Create("e");
    Marker* first = EntityExtensions::AddComponent<Marker>(e, false);
    EXPECT_EQ(EntityExtensions::AddComponent<Marker>(e, false), first);
    // Passing a component instead of an entity works on the entity that component sits on.
    EXPECT_EQ(EntityExtensions::AddComponent<Marker>(first, false), first);
    EXPECT_EQ(e->GetComponents<Marker>().size(), 1u);
    Marker* second = EntityExtensions::AddComponent<Marker>(first, true);
    EXPECT_NE(second, first);
    EXPECT_EQ(e->GetComponents<Marker>().size(), 2u);
}

TEST_F(ComponentHelpersTest, DestroyHelpersWaitForTheEndOfTheFrame) {
    Entity* parent = Entity::Create("parent");
    // Refs are used because raw pointers would dangle after the step and could not be tested.
    Engine::Ref<Entity> c1(Entity::Create("c1", parent->GetTransform()));
    Engine::Ref<Entity> c2(Entity::Create("c2", parent->GetTransform()));
    Entity::Create("grandchild", c2->GetTransform());
    Engine::Ref<Marker> marker(parent->AddComponent<Marker>());

    TransformExtensions::DestroyChildren(parent->GetTransform());
    EntityExtensions::DestroyComponent(parent, marker.Get());
    EXPECT_TRUE(c1 && c2 && marker) << "deferred";
    // Ends the frame, which is when the queued destructions are carried out.
    app.Step();
    EXPECT_FALSE(c1);
    EXPECT_FALSE(c2);
    EXPECT_FALSE(marker);
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_NE(parent->GetTransform(), nullptr) << "the entity itself stays";
}

TEST_F(ComponentHelpersTest, SafeRunsOnlyOnLiveObjectsAndGivenActions) {
    Engine::Ref<Marker> marker(Entity::Create("m")->AddComponent<Marker>());
    int runs = 0;
    EngineObjectExtensions::Safe(marker, [&](Marker&) { ++runs; });
    EXPECT_EQ(runs, 1);
    // The action's result is passed through: the name "m" has length 1.
    EXPECT_EQ(EngineObjectExtensions::Safe(marker, [](Marker& m) { return m.GetName().size(); }), 1u);
    EngineObjectExtensions::Safe(marker, std::function<void(Marker&)>());
    EXPECT_EQ(runs, 1);

    Engine::Object::DestroyImmediate(marker->GetEntity());
    EngineObjectExtensions::Safe(marker, [&](Marker&) { ++runs; });
    EXPECT_EQ(runs, 1) << "a destroyed object is skipped";
    // With no live object there is nothing to call, so the result is a value-initialised one of
    // the action's return type: 0 for int, an empty string for std::string.
    EXPECT_EQ(EngineObjectExtensions::Safe(marker, [](Marker&) { return 42; }), 0);
    EXPECT_EQ(EngineObjectExtensions::Safe(static_cast<Marker*>(nullptr), [](Marker&) { return std::string("x"); }), "");
}

TEST_F(ComponentHelpersTest, CopyComponentCopiesTheRuntimeTypeAndItsFields) {
    Entity* source = Entity::Create("source");
    GoldSparkle* gold = source->AddComponent<GoldSparkle>();
    gold->Speed = 3.5f;
    gold->Colour = "amber";
    gold->Carats = 24;
    Entity* destination = Entity::Create("destination");

    // The call names only the base type Sparkle, so the copy can be a GoldSparkle only through the
    // virtual CopyTo.
    Sparkle* copy = GeneralUtils::CopyComponent<Sparkle>(gold, destination);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetEntity(), destination);
    auto* goldCopy = dynamic_cast<GoldSparkle*>(copy);
    ASSERT_NE(goldCopy, nullptr) << "the copy has the original's runtime type";
    EXPECT_FLOAT_EQ(goldCopy->Speed, 3.5f);
    EXPECT_EQ(goldCopy->Colour, "amber");
    EXPECT_EQ(goldCopy->Carats, 24);

    // Marker does not implement ICopyableComponent, so there is no CopyTo to call and the helper
    // throws instead of returning a partial copy.
    Marker* plain = source->AddComponent<Marker>();
    EXPECT_THROW(GeneralUtils::CopyComponent(plain, destination), Engine::InvalidOperationError);
    EXPECT_THROW(GeneralUtils::CopyComponent<Sparkle>(gold, nullptr), Engine::ArgumentError);
}

}  // namespace
