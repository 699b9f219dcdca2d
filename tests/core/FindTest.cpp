/*
 * Checks which objects the type and name searches return and in what order. The fixture loads an
 * empty "Main" scene, and each test fills it with entities, some of them inactive, disabled,
 * persistent or awaiting destruction. Results are compared by pointer, so a hit on the wrong
 * object of the same type or name fails.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

class Marker : public Component {};
class OtherMarker : public Component {};

class FindTest : public ::testing::Test {
protected:
    FindTest() {
        Log::SetEchoToStderr(false);
        app.Scenes().Register("Main", [](Scene&) {});
        app.Scenes().Register("Extra", [](Scene&) {});
        app.Scenes().LoadScene("Main");
    }
    Application app;
};

TEST_F(FindTest, SearchesEveryLoadedSceneAndSkipsInactiveUnlessAsked) {
    Entity* inactiveParent = Entity::Create("Hidden");
    inactiveParent->SetActive(false);
    // Active itself but under an inactive parent, which is enough to keep it out of the default
    // search.
    Marker* hidden = Entity::Create("HiddenChild", inactiveParent->GetTransform())->AddComponent<Marker>();

    // Additive loading keeps "Main" loaded and active, so the entities created below without a
    // scene still go there.
    Scene* extra = app.Scenes().LoadScene("Extra", LoadSceneMode::Additive);
    Marker* inExtra = Entity::Create("InExtra", extra)->AddComponent<Marker>();
    Entity* kept = Entity::Create("Kept");
    Entity::DontDestroyOnLoad(kept);
    Marker* persistent = kept->AddComponent<Marker>();
    Marker* disabled = Entity::Create("Disabled")->AddComponent<Marker>();
    disabled->SetEnabled(false);

    EXPECT_EQ(FindObjectOfType<Marker>(), disabled) << "a disabled component on an active entity is found";
    EXPECT_EQ(FindObjectOfType<Marker>(true), hidden);
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{disabled, inExtra, persistent}));
    // The order is that of the scenes, not of creation: "Main" first, then "Extra", then the
    // persistent entity, although "Disabled" was created last.
    EXPECT_EQ(FindObjectsOfType<Marker>(true), (std::vector<Marker*>{hidden, disabled, inExtra, persistent}));
    EXPECT_EQ(FindObjectOfType<OtherMarker>(true), nullptr);

    Object::Destroy(disabled->GetEntity());
    EXPECT_EQ(FindObjectOfType<Marker>(), inExtra) << "an entity waiting for destruction is not found";
}

TEST_F(FindTest, FindEntityByNameOrPathAmongActiveEntities) {
    Entity* root = Entity::Create("Root");
    Entity* a = Entity::Create("A", root->GetTransform());
    Entity* leaf = Entity::Create("Leaf", a->GetTransform());
    Entity* off = Entity::Create("Off");
    off->SetActive(false);
    // A second "Leaf" under an inactive parent: the name search must pass over it, also once the
    // first one is hidden.
    Entity::Create("Leaf", off->GetTransform());

    EXPECT_EQ(FindEntity("Leaf"), leaf);
    EXPECT_EQ(FindEntity("Root/A/Leaf"), leaf);
    EXPECT_EQ(FindEntity("/Root"), root);
    EXPECT_EQ(FindEntity("Off"), nullptr);
    EXPECT_EQ(FindEntity("Off/Leaf"), nullptr);
    EXPECT_EQ(FindEntity("Missing"), nullptr);
    // Hides the leaf through its parent; with both leaves inactive in the hierarchy, the search
    // has nothing to return.
    a->SetActive(false);
    EXPECT_EQ(FindEntity("Leaf"), nullptr);
}

}  // namespace
