/*
 * Tests templates, which are functions registered under a path that build a tree of entities when
 * instantiated. The fixture registers one two-entity template and counts how often it is built,
 * and the tests reach it through Resources, as code or a data asset would. They check that fields
 * are set before Awake runs, where an instance lands under a moved and scaled parent, and what
 * happens when a template, a component or the built entity is missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFixture.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

// Awake copies what it can see at that moment, so a test can tell afterwards whether the fields
// and the parent were set in time. KindSeenInAwake starts at -1, which tells an Awake that never
// ran from one that saw the default Kind of 0.
class Tile : public Component {
public:
    int Kind = 0;
    int KindSeenInAwake = -1;
    bool ParentSeenInAwake = false;
    void Awake() override {
        KindSeenInAwake = Kind;
        ParentSeenInAwake = GetTransform()->parent() != nullptr;
    }
};

class Unrelated : public Component {};

// A data asset naming a template by its path.
class Spawner : public DataAsset {
public:
    Ref<Template> Prefab;
    // The JSON holds only a path string; GetAsset turns it into the reference.
    void Read(const JsonReader& json) override { json.GetAsset("Prefab", Prefab); }
};

class TemplateTest : public AssetTesting::ContentFixture {
protected:
    TemplateTest() {
        // Kind is assigned after AddComponent returns, so Awake sees 4 and 5 only if waking is
        // held back until the whole tree is built. The lambda captures this fixture to count
        // builds, so each test registers its own.
        Templates::Register("Prefabs/Tile", [this](Transform* parent) {
            ++builds;
            Entity* root = Entity::Create("Tile", parent);
            root->GetTransform()->localPosition = {1, 2, 3};
            root->AddComponent<Tile>()->Kind = 4;
            Entity::Create("Shadow", root->GetTransform())->AddComponent<Tile>()->Kind = 5;
            return root;
        });
        // The offset and the scale make local and world positions differ, so a mix-up of the two
        // shows in the numbers.
        board = Entity::Create("Board");
        board->GetTransform()->localPosition = {10, 0, 0};
        board->GetTransform()->localScale = glm::vec3(2.0f);
    }
    int builds = 0;
    Entity* board = nullptr;
    LogCapture log;
};

TEST_F(TemplateTest, InstancesAreFreshTreesWhoseFieldsAreSetBeforeAwake) {
    Ref<Template> tile = Resources::Load<Template>("Prefabs/Tile");
    ASSERT_TRUE(tile);
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Tile"), tile);
    EXPECT_EQ(builds, 0) << "loading a template builds nothing";

    Tile* first = Instantiate<Tile>(tile, board->GetTransform());
    Tile* second = Instantiate<Tile>(tile, board->GetTransform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(first->KindSeenInAwake, 4);
    EXPECT_TRUE(first->ParentSeenInAwake) << "placed under its parent before waking";
    // The child is held back as well: its Kind is set last of all, yet its Awake must already see
    // it.
    Tile* shadow = first->GetEntity()->FindChild("Shadow")->GetComponent<Tile>();
    EXPECT_EQ(shadow->KindSeenInAwake, 5);
    // Two, not four: each Shadow hangs under its own Tile, not under the board.
    EXPECT_EQ(board->GetTransform()->childCount(), 2);
}

TEST_F(TemplateTest, DataAssetsReferToTemplatesByPath) {
    WriteAsset("Spawner", R"({"type": "Spawner", "Prefab": "Prefabs/Tile"})");
    Ref<Spawner> spawner = Resources::Load<Spawner>("Spawner");
    ASSERT_TRUE(spawner);
    EXPECT_EQ(spawner->Prefab, Resources::Load<Template>("Prefabs/Tile"));
    ASSERT_TRUE(Instantiate<Tile>(spawner->Prefab));
    EXPECT_EQ(builds, 1);
}

TEST_F(TemplateTest, WorldPositionStaysOrNot) {
    struct Case {
        bool worldPositionStays;
        glm::vec3 local, world;
    };
    // When the world position does not stay, the template's (1, 2, 3) is kept as the local
    // position, and the world position is 10 + 2 * 1 = 12, 2 * 2 = 4 and 2 * 3 = 6. When it stays,
    // the local position is worked out backwards: (1 - 10) / 2 = -4.5, 2 / 2 = 1 and 3 / 2 = 1.5.
    const Case cases[] = {
        {false, {1, 2, 3}, {12, 4, 6}},
        {true, {-4.5f, 1, 1.5f}, {1, 2, 3}},
    };
    Ref<Template> tile = Resources::Load<Template>("Prefabs/Tile");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        Entity* e = Instantiate(tile, board->GetTransform(), c.worldPositionStays);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->Parent(), board);
        EXPECT_EQ(e->GetTransform()->localPosition, c.local);
        EXPECT_EQ(e->GetTransform()->position(), c.world);
    }
    Entity* atRoot = Instantiate(tile);
    EXPECT_EQ(atRoot->Parent(), nullptr);
    EXPECT_EQ(atRoot->GetTransform()->position(), glm::vec3(1, 2, 3));
}

TEST_F(TemplateTest, MissingPiecesAreErrorsNotCrashes) {
    // A null reference throws, while an unknown path is only logged and gives null.
    EXPECT_THROW(Instantiate(Ref<Template>()), ArgumentError);

    EXPECT_FALSE(Resources::Load<Template>("Prefabs/Nothing"));
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "Asset 'Prefabs/Nothing' not found"), 1);

    Ref<Template> tile = Resources::Load<Template>("Prefabs/Tile");
    // The root carries a Tile but no Unrelated, which is known only once the instance has been
    // built. The caller gets null and so could not remove that instance itself.
    EXPECT_EQ(Instantiate<Unrelated>(tile), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Template 'Prefabs/Tile' has no Unrelated on its root 'Tile'."), 1);
    // The count is taken after a frame, when the destroyed instance is gone and only the board is
    // left as a root.
    app.Step();
    EXPECT_EQ(app.Scenes().GetActiveScene()->RootCount(), 1u) << "the instance without the component is destroyed";

    // A builder that returns no entity is an error at instantiation; registering and loading it
    // still work.
    Templates::Register("Prefabs/Empty", [](Transform*) { return static_cast<Entity*>(nullptr); });
    EXPECT_THROW(Instantiate(Resources::Load<Template>("Prefabs/Empty")), InvalidOperationError);
}

}  // namespace
