/*
 * Checks when overlapping colliders send trigger enter and exit calls, by having each entity write
 * what it hears into one shared list. The helper gives an entity a Recorder and a collider; tests
 * then move, turn, disable or destroy colliders, run frames, and compare the list. Overlaps are
 * looked at during a frame, so a change shows up in the list only after Step or RunFrames.
 * Clearing the list between phases keeps each comparison to the events of its own phase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"

using namespace Engine;

namespace {

// Writes one entry per call, as own name, sign, other name: "a+b" means a was told that b entered,
// "a-b" that b left. An overlap of two recorded entities therefore gives two entries.
class Recorder : public Component, public ITriggerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter(Collider* other) override { log->push_back(GetName() + "+" + other->GetName()); }
    void OnTriggerExit(Collider* other) override { log->push_back(GetName() + "-" + other->GetName()); }
};

class Triggers : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }

    template <typename T>
    T* Make(const std::string& name, glm::vec3 position, bool trigger) {
        Entity* e = Entity::Create(name);
        e->GetTransform()->localPosition = position;
        // The list is set as soon as the Recorder exists, because its handlers use the pointer
        // without a null check.
        e->AddComponent<Recorder>()->log = &log;
        T* c = e->AddComponent<T>();
        c->isTrigger = trigger;
        return c;
    }

    Application app;
    std::vector<std::string> log;
};

TEST_F(Triggers, EnterOnceWhileOverlappingAndExitWhenApart) {
    auto* hazard = Make<BoxCollider>("hazard", {0, 0, 0}, true);
    auto* player = Make<SphereCollider>("player", {0, 0, -3}, false);
    app.Step();
    EXPECT_TRUE(log.empty());

    player->GetTransform()->localPosition.z = -0.9f;  // sphere radius 0.5 reaches the box face at -0.5
    // Three frames of unbroken overlap must still give a single enter per side.
    app.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"hazard+player", "player+hazard"}));

    log.clear();
    player->GetTransform()->localPosition.z = 3;
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"hazard-player", "player-hazard"}));

    log.clear();
    player->GetTransform()->localPosition.z = 0;
    app.Step();
    // The player has not moved and the shapes still coincide, so the exits below can come only
    // from the disabling.
    hazard->SetEnabled(false);
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"hazard+player", "player+hazard", "hazard-player", "player-hazard"}))
        << "disabling a collider ends its overlaps";
}

TEST_F(Triggers, NeedAtLeastOneTriggerAndSkipTheSameEntity) {
    Make<BoxCollider>("a", {0, 0, 0}, false);
    // The boxes overlap by half a unit, but neither is a trigger. The third entity is a trigger
    // that overlaps a second collider of its own, and an entity is not told about itself.
    Make<BoxCollider>("b", {0.5f, 0, 0}, false);
    auto* self = Make<BoxCollider>("c", {10, 0, 0}, true);
    self->GetEntity()->AddComponent<SphereCollider>();
    app.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(Triggers, RotatedBoxesAndMeshesOverlapByShape) {
    // Two unit boxes 1.2 apart on x do not touch; turning one by 45 degrees brings its edge within reach.
    Make<BoxCollider>("gate", {0, 0, 0}, true);
    auto* turned = Make<BoxCollider>("turned", {1.2f, 0, 0}, false);
    app.Step();
    EXPECT_TRUE(log.empty());
    // Two flat faces reach 0.5 + 0.5 = 1, short of 1.2. The turned box reaches half a diagonal, so
    // 0.5 + 0.707 = 1.207, just enough.
    turned->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    app.Step();
    EXPECT_EQ(log.size(), 2u);

    // The gate and the turned box go on overlapping, but their enter calls are spent, so new
    // entries can come only from the floor and the ball.
    log.clear();
    auto* floor = Make<MeshCollider>("floor", {20, 0, 0}, true);
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    floor->SetSharedMesh(mesh);
    auto* ball = Make<SphereCollider>("ball", {20.5f, 0.6f, 0}, false);
    app.Step();
    EXPECT_TRUE(log.empty()) << "0.1 above the surface";
    // The ball's radius is 0.5, so at y = 0.4 it dips 0.1 below the floor's surface at y = 0.
    ball->GetTransform()->localPosition.y = 0.4f;
    app.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"floor+ball", "ball+floor"}));
}

TEST_F(Triggers, DestroyingOneSideInAHandlerIsSafe) {
    // Destroys the other entity at once, in the middle of the delivery of the pair, before the
    // other side has been called.
    class Eater : public Component, public ITriggerHandler {
    public:
        void OnTriggerEnter(Collider* other) override { Object::DestroyImmediate(other->GetEntity()); }
    };
    Entity* e = Entity::Create("eater");
    e->AddComponent<Eater>();
    e->AddComponent<BoxCollider>()->isTrigger = true;
    Make<SphereCollider>("food", {0, 0, 0}, false);
    // The second frame checks that the pair remembered from the first one does no harm once one
    // side is gone.
    app.RunFrames(2);
    EXPECT_TRUE(log.empty()) << "the food was gone before it could hear of the overlap";
    // The probe is a root itself, so two roots means the eater and the probe, with the food gone.
    EXPECT_EQ(Entity::Create("probe")->GetScene()->RootCount(), 2u);
}

}  // namespace
