/*
 * Checks the object pool, which hands out entities built from a template and parks them on return
 * for later reuse. The fixture registers two templates and a parent for the spawned instances, and
 * the tests take entities out, change them, give them back and take them again. A reused entity
 * must look freshly built, and its hooks and tweens must not leak from one use to the next. Other
 * tests destroy entities behind the pool's back or misuse it, then check that later spawns still
 * give live, distinct objects.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/pool/Poolable.h"
#include "engine/tween/Tweens.h"

using namespace Engine;

namespace {

class Tile : public Component, public Poolable {
public:
    // The builder sets 7, so a 3 in a test would mean that its change was lost.
    int kind = 3;         // set by the template's builder
    int awakes = 0, enables = 0, disables = 0, spawned = 0, despawned = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void OnSpawned() override { ++spawned; }
    void OnDespawned() override { ++despawned; }
};

class Glow : public Component {};

class PoolTest : public ::testing::Test {
protected:
    // Runs after the members below are initialised, so the application and the pool already exist
    // when the templates are registered and loaded.
    PoolTest() {
        Log::SetEchoToStderr(false);
        Templates::Register("Prefabs/Tile", [](Transform* parent) {
            Entity* e = Entity::Create("Tile", parent);
            e->GetTransform()->localPosition = {0, 1, 0};
            e->GetTransform()->localScale = glm::vec3(0.5f);
            e->AddComponent<Tile>()->kind = 7;
            Entity* shine = Entity::Create("Shine", e->GetTransform());
            // The child starts inactive and its component enabled, which gives the reuse test a
            // state below the root to restore.
            shine->SetActive(false);
            shine->AddComponent<Glow>();
            return e;
        });
        Templates::Register("Prefabs/Other", [](Transform* parent) { return Entity::Create("Other", parent); });
        tile = Resources::Load<Template>("Prefabs/Tile");
        other = Resources::Load<Template>("Prefabs/Other");
        board = Entity::Create("Board")->GetTransform();
        // Away from the origin, so local and world positions differ: a tile at local (0, 1, 0)
        // stands at world (10, 1, 0).
        board->localPosition = {10, 0, 0};
    }

    Application app;
    // Bound after the application is built, since members are initialised in the order they are
    // declared.
    ObjectPool& pool = ObjectPool::Current();
    Ref<Template> tile, other;
    Transform* board = nullptr;
};

TEST_F(PoolTest, DespawnedInstanceIsReusedForTheSameTemplateOnly) {
    Entity* first = pool.Spawn(tile, board);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool.IsSpawned(first));
    EXPECT_EQ(first->Parent(), board->GetEntity());
    pool.Despawn(first);
    EXPECT_FALSE(first->activeInHierarchy());
    EXPECT_FALSE(pool.IsSpawned(first));
    EXPECT_EQ(pool.ParkedCount(tile), 1u);
    EXPECT_NE(first->Parent(), board->GetEntity());  // parked out of the caller's way
    Entity* different = pool.Spawn(other, board);
    EXPECT_NE(different, first);
    Entity* again = pool.Spawn(tile, board);
    EXPECT_EQ(again, first);
    EXPECT_EQ(pool.ParkedCount(tile), 0u);
    // The first instance is out again and the second spawn must not share it.
    EXPECT_NE(pool.Spawn(tile, board), first);  // none parked: a new one
}

TEST_F(PoolTest, ReusedInstanceLooksAsTheTemplateBuiltIt) {
    Tile* t = pool.Spawn<Tile>(tile, board);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->kind, 7);
    Entity* e = t->GetEntity();
    EXPECT_EQ(e->GetTransform()->position(), glm::vec3(10, 1, 0));  // placement local to the parent
    // What callers and play change while it is out:
    e->SetName(e->GetName() + "[0,1]");
    e->GetTransform()->localPosition = {4, 4, 4};
    e->GetTransform()->localScale = glm::vec3(0);
    e->SetTag("Used");
    e->FindChild("Shine")->SetActive(true);
    e->FindChild("Shine")->GetComponent<Glow>()->SetEnabled(false);
    t->SetEnabled(false);
    pool.Despawn(e);
    Entity* back = pool.Spawn(tile, board);
    ASSERT_EQ(back, e);
    EXPECT_EQ(back->GetName(), "Tile");
    EXPECT_EQ(back->GetTransform()->localPosition, glm::vec3(0, 1, 0));
    EXPECT_EQ(back->GetTransform()->localScale, glm::vec3(0.5f));
    EXPECT_EQ(back->tag(), "Untagged");
    EXPECT_FALSE(back->FindChild("Shine")->activeSelf());
    EXPECT_TRUE(back->FindChild("Shine")->GetComponent<Glow>()->IsEnabled());
    EXPECT_TRUE(t->IsActiveAndEnabled());
}

TEST_F(PoolTest, LifecycleAndPoolableHooksOnReuse) {
    Tile* t = pool.Spawn<Tile>(tile, board);
    EXPECT_EQ(t->awakes, 1);
    EXPECT_EQ(t->enables, 1);
    EXPECT_EQ(t->spawned, 0);  // a new instance is the template's already
    pool.Despawn(t->GetEntity());
    EXPECT_EQ(t->despawned, 1);
    EXPECT_EQ(t->disables, 1);
    // Reuse enables the component again but does not wake it a second time. OnSpawned runs here
    // and not on the first spawn, so set-up placed in that hook must not be relied on for a new
    // instance.
    pool.Spawn(tile, board);
    EXPECT_EQ(t->awakes, 1);
    EXPECT_EQ(t->enables, 2);
    EXPECT_EQ(t->spawned, 1);
}

TEST_F(PoolTest, DespawnKillsTweensSoAParkedInstanceNeverMoves) {
    Entity* e = pool.Spawn(tile, board);
    bool completed = false;
    // The jump lasts one second and is stopped after 10 frames. The 90 frames after the despawn
    // would be enough to finish it, so a surviving tween would move the entity or set completed.
    Tween jump = Tweens::LocalJump(e->GetTransform(), {5, 0, 0}, 1.0f, 1, 1.0f).OnComplete([&] { completed = true; });
    app.RunFrames(10);
    pool.Despawn(e);
    EXPECT_FALSE(jump.IsActive());
    const glm::vec3 parkedAt = e->GetTransform()->localPosition;
    app.RunFrames(90);
    EXPECT_FALSE(completed);
    EXPECT_EQ(e->GetTransform()->localPosition, parkedAt);
}

TEST_F(PoolTest, DespawnFromTheFinishingTweensOwnCallback) {
    Entity* e = pool.Spawn(tile, board);
    int kills = 0;
    // The callback despawns the entity while its own tween is finishing, and despawning kills the
    // entity's tweens. The tween must cope with being killed from inside its callback and still
    // report the kill once, not twice.
    Tweens::Scale(e->GetTransform(), 0.0f, 0.25f).OnComplete([&] { pool.Despawn(e); }).OnKill([&] { ++kills; });
    app.RunFrames(20);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(pool.ParkedCount(tile), 1u);
    Entity* again = pool.Spawn(tile, board);
    EXPECT_EQ(again, e);
    EXPECT_EQ(again->GetTransform()->localScale, glm::vec3(0.5f));  // the template's scale, not the shrunk one
}

TEST_F(PoolTest, WorldPositionStaysKeepsTheTemplatePlacementInWorldSpace) {
    // With true, the template's placement is read as a world position. The board is at x = 10, so
    // the tile's local x becomes 0 - 10 = -10, on the first spawn and on reuse alike.
    Entity* e = pool.Spawn(tile, board, true);
    EXPECT_EQ(e->GetTransform()->position(), glm::vec3(0, 1, 0));
    pool.Despawn(e);
    Entity* again = pool.Spawn(tile, board, true);
    ASSERT_EQ(again, e);
    EXPECT_EQ(again->GetTransform()->position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(again->GetTransform()->localPosition, glm::vec3(-10, 1, 0));
}

TEST_F(PoolTest, InstanceDestroyedWhileOutIsForgotten) {
    Entity* e = pool.Spawn(tile, board);
    Ref<Entity> ref(e);
    // The tile goes with its parent without passing through the pool, which must not hand out or
    // count the dead entity afterwards.
    Object::DestroyImmediate(board->GetEntity());  // takes its children along
    EXPECT_EQ(ref, nullptr);
    pool.Despawn(ref.Get());  // null: nothing to give back
    Entity* fresh = pool.Spawn(tile);
    EXPECT_TRUE(Object::IsAlive(fresh));
    EXPECT_TRUE(pool.IsSpawned(fresh));
}

TEST_F(PoolTest, ParkedInstancesGoWithTheirScene) {
    Entity* e = pool.Spawn(tile, board);
    Ref<Entity> ref(e);
    pool.Despawn(e);
    // After the despawn the parent is the pool's own holder, not the board. Destroying it leaves
    // the pool with records of dead entities, which must be neither counted nor spawned.
    Object::DestroyImmediate(e->Parent());  // the holder, as a scene unload would
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(pool.ParkedCount(tile), 0u);
    EXPECT_TRUE(Object::IsAlive(pool.Spawn(tile, board)));
}

TEST_F(PoolTest, MisuseIsReported) {
    LogCapture capture;
    Entity* stranger = Entity::Create("Stranger");
    Ref<Entity> ref(stranger);
    pool.Despawn(stranger);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "'Stranger' was not spawned by the object pool; it is destroyed instead."), 1);
    // The stranger is checked after a frame, as its destruction need not be immediate.
    app.RunFrames(1);
    EXPECT_EQ(ref, nullptr);

    Entity* e = pool.Spawn(tile, board);
    pool.Despawn(e);
    // Giving the same entity back twice must park it once. Two entries would let the two spawns
    // below return the same entity to two callers.
    pool.Despawn(e);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "'Tile' is already back in the object pool."), 1);
    EXPECT_EQ(pool.ParkedCount(tile), 1u);  // parked once, handed out once
    EXPECT_EQ(pool.Spawn(tile, board), e);
    EXPECT_NE(pool.Spawn(tile, board), e);

    EXPECT_THROW(pool.Spawn(Ref<Template>()), ArgumentError);
    // Glow sits on the child Shine and the lookup covers the root alone, so this returns null.
    // Both earlier tiles are out, so a new one was built for the call; the count of 1 below shows
    // that it was parked.
    EXPECT_EQ(pool.Spawn<Glow>(tile, board), nullptr);
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "has no Glow on its root"), 1);
    EXPECT_EQ(pool.ParkedCount(tile), 1u);  // given back, not lost
}

TEST_F(PoolTest, BuilderKeysShareInstances) {
    int builds = 0;
    auto make = [&](Transform* parent) {
        ++builds;
        return Entity::Create("Spark", parent);
    };
    // The string is the pool's key and need not match the entity's name, Spark. The second spawn
    // with this key takes the parked instance, so the builder is not called again and builds stays
    // at 1.
    Entity* a = pool.Spawn("Sparks", make, board);
    pool.Despawn(a);
    EXPECT_EQ(pool.Spawn("Sparks", make, board), a);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(pool.ParkedCount("Sparks"), 0u);
}

TEST_F(PoolTest, ClearDestroysParkedInstances) {
    Entity* e = pool.Spawn(tile, board);
    Ref<Entity> ref(e);
    pool.Despawn(e);
    pool.Clear();
    // One frame for the destruction to take effect before the Ref is checked.
    app.RunFrames(1);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(pool.ParkedCount(tile), 0u);
}

}  // namespace
