/*
 * Checks the Physics queries against box, sphere and mesh colliders placed so that distances,
 * normals and contact points can be worked out by hand. The fixture owns an Application, and its
 * helper puts one collider on a new entity, which the static Physics calls then find without being
 * handed a scene. Queries run straight after colliders are placed or changed; only Object::Destroy
 * is followed by a Step before the next query. Many rays start at z = 0 and run along +z, so the
 * expected distance is the target's z minus its extent towards the ray.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

using namespace Engine;

namespace {

std::shared_ptr<Mesh> Quad() {
    // A unit quad in the z = 0 plane whose front faces -z (towards a camera looking along +z).
    auto mesh = std::make_shared<Mesh>();
    // The winding decides the front: for triangle 0, 1, 2 the cross product of its first two
    // edges, (0, 1, 0) x (1, 1, 0), is (0, 0, -1). Reversing the order in triangles would turn the
    // quad away from the rays below.
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    // Each uv is the vertex position plus 0.5, so a hit at x, y has texture coordinate x + 0.5, y
    // + 0.5.
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

class PhysicsQueries : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }

    template <typename T>
    T* Make(const char* name, glm::vec3 position) {
        Entity* e = Entity::Create(name);
        e->GetTransform()->localPosition = position;
        return e->AddComponent<T>();
    }

    // GoogleTest builds a new fixture for each test, so colliders left by one test do not turn up
    // in the queries of the next.
    Application app;
};

TEST_F(PhysicsQueries, RayHitsEachShapeAtItsSurface) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10});
    box->GetTransform()->localScale = {2, 2, 2};  // world half size 1
    auto* sphere = Make<SphereCollider>("sphere", {5, 0, 10});
    sphere->radius = 1.5f;
    auto* mesh = Make<MeshCollider>("mesh", {-5, 0, 10});
    mesh->SetSharedMesh(Quad());

    // Expected values follow from z = 10 less the extent towards the ray: 10 - 1 for the scaled
    // box, 10 - 1.5 for the sphere, and 10 for the flat quad. The last ray, at x = 2.5, passes
    // between the box, which ends at x = 1, and the sphere, which begins at x = 3.5.
    struct Case {
        glm::vec3 origin;
        Collider* expected;
        float distance;
        glm::vec3 normal;
    } cases[] = {
        {{0, 0, 0}, box, 9.0f, {0, 0, -1}},
        {{5, 0, 0}, sphere, 8.5f, {0, 0, -1}},
        {{-5, 0, 0}, mesh, 10.0f, {0, 0, -1}},
        {{2.5f, 0, 0}, nullptr, 0, {}},
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Ray(c.origin, {0, 0, 1}), hit);
        EXPECT_EQ(found, c.expected != nullptr) << c.origin.x;
        // A wrong result has already been recorded by the check above; going on would read a hit
        // that was not filled or dereference a row without a collider.
        if (!found || !c.expected) continue;
        EXPECT_EQ(hit.collider.Get(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(hit.point, c.origin + glm::vec3(0, 0, c.distance)), 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsQueries, BoxFollowsRotationScaleAndParent) {
    Entity* parent = Entity::Create("parent");
    parent->GetTransform()->localPosition = {0, 0, 10};
    parent->GetTransform()->localScale = {1, 4, 1};
    Entity* child = Entity::Create("child", parent->GetTransform());
    child->GetTransform()->SetLocalEulerAngles({0, 45, 0});
    auto* box = child->AddComponent<BoxCollider>();
    box->center = {0, 0.25f, 0};  // local; the parent's y scale makes it world y = 1 above the pivot
    box->size = {1, 0.5f, 1};     // world height 2, from y = 0 to y = 2

    RaycastHit hit;
    // Heights 1.9, 2.1 and -0.1 bracket the world span from 0 to 2. With the child's centre or
    // size left unscaled the box would end at y = 0.5 and this first ray would miss.
    EXPECT_TRUE(Physics::Raycast(Ray({0, 1.9f, 0}, {0, 0, 1}), hit));
    // The 45-degree turn puts an edge towards the ray: half a diagonal in front of the centre.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.5f), 1e-4f);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 2.1f, 0}, {0, 0, 1}))) << "above the scaled box";
    EXPECT_FALSE(Physics::Raycast(Ray({0, -0.1f, 0}, {0, 0, 1}))) << "below it";
}

TEST_F(PhysicsQueries, MaskDistanceTriggersAndStateFilterHits) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10});
    Ray ray({0, 0, 0}, {0, 0, 1});

    EXPECT_FALSE(Physics::Raycast(ray, 9.0f)) << "surface at 9.5 lies beyond";
    // The limit is inclusive: the face lies at 10 - 0.5 = 9.5, and a ray of exactly that length
    // still hits.
    EXPECT_TRUE(Physics::Raycast(ray, 9.5f));

    // A mask holds one bit per layer number, so layer 8 is matched by 1 << 8 and not by 1 << 3.
    box->GetEntity()->SetLayer(8);
    EXPECT_FALSE(Physics::Raycast(ray, Physics::Infinity, 1 << 3));
    EXPECT_TRUE(Physics::Raycast(ray, Physics::Infinity, 1 << 8));
    box->GetEntity()->SetLayer(Layers::IgnoreRaycast);
    EXPECT_FALSE(Physics::Raycast(ray)) << "the default mask leaves out Ignore Raycast";
    box->GetEntity()->SetLayer(Layers::Default);

    box->isTrigger = true;
    EXPECT_TRUE(Physics::Raycast(ray)) << "triggers are hit by default";
    EXPECT_FALSE(Physics::Raycast(ray, Physics::Infinity, LayerMasks::Everything, QueryTriggerInteraction::Ignore));
    // This is the global default, used when a call names no trigger interaction; the explicit
    // Collide two lines down overrides it.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_TRUE(Physics::Raycast(ray, Physics::Infinity, LayerMasks::Everything, QueryTriggerInteraction::Collide));
    // The global switch is still off here, so the box has to be solid again, or the checks below
    // would miss because of the trigger filter and prove nothing about the enabled and active
    // states.
    box->isTrigger = false;

    box->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->SetEnabled(true);
    box->GetEntity()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->GetEntity()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));
    Object::Destroy(box->GetEntity());
    // Destruction is given a frame to take effect before the query, unlike SetEnabled and
    // SetActive, whose effect is expected at once.
    app.Step();
    EXPECT_FALSE(Physics::Raycast(ray));
}

TEST_F(PhysicsQueries, RayFromInsideOrBehindFindsNothing) {
    Make<BoxCollider>("box", {0, 0, 0});
    Make<SphereCollider>("sphere", {10, 0, 0});
    auto* mesh = Make<MeshCollider>("mesh", {20, 0, 0});
    mesh->SetSharedMesh(Quad());
    // This ray and the next start at the centre of a solid shape and leave through its far side;
    // an exit through a surface from within does not count as a hit.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})));
    EXPECT_FALSE(Physics::Raycast(Ray({10, 0, 0}, {0, 0, 1})));
    EXPECT_FALSE(Physics::Raycast(Ray({20, 0, 5}, {0, 0, -1}))) << "the quad's back face";
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -5}, {0, 0, -1}))) << "box behind the ray";
}

TEST_F(PhysicsQueries, MeshHitCarriesTriangleAndTextureCoordinate) {
    auto* mesh = Make<MeshCollider>("mesh", {0, 0, 5});
    mesh->SetSharedMesh(Quad());
    RaycastHit hit;
    // The quad's diagonal runs from lower left to upper right. This point lies above it, in
    // triangle 0, and its uv is -0.25 + 0.5 = 0.25 and 0.25 + 0.5 = 0.75.
    ASSERT_TRUE(Physics::Raycast(Ray({-0.25f, 0.25f, 0}, {0, 0, 1}), hit));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, 0);
    ASSERT_TRUE(Physics::Raycast(Ray({0.25f, -0.25f, 0}, {0, 0, 1}), hit));
    // The index counts whole triangles, not positions in the index list, where the second triangle
    // begins at 3.
    EXPECT_EQ(hit.triangleIndex, 1);
}

TEST_F(PhysicsQueries, RaycastAllListsEveryHitNearestFirst) {
    // The far shape is created first, so the expected order can only come from sorting by
    // distance: 4.5 for the box, 19.5 for the sphere. The box aside starts at x = 2.5 and is
    // missed.
    Make<SphereCollider>("far", {0, 0, 20});
    Make<BoxCollider>("near", {0, 0, 5});
    Make<BoxCollider>("aside", {3, 0, 10});
    auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->GetName(), "near");
    EXPECT_EQ(hits[1].collider->GetName(), "far");
    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), nearest));
    EXPECT_EQ(nearest.collider->GetName(), "near");
}

TEST_F(PhysicsQueries, SphereCastTouchesShapesTheRayMisses) {
    auto* box = Make<BoxCollider>("box", {0, 0, 10});  // half size 0.5
    auto* sphere = Make<SphereCollider>("sphere", {10, 0, 10});
    auto* ground = Make<MeshCollider>("ground", {20, 0, 0});
    auto quad = Quad();
    ground->SetSharedMesh(quad);
    ground->GetTransform()->SetLocalEulerAngles({90, 0, 0});  // lying flat, front facing up
    ground->GetTransform()->localScale = {10, 10, 1};

    RaycastHit hit;
    // Passing 0.8 beside the box's face: a ray misses, a sphere of radius 0.5 grazes the face.
    Ray beside({0.8f, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(beside));
    ASSERT_TRUE(Physics::SphereCast(beside, 0.5f, hit));
    EXPECT_EQ(hit.collider.Get(), box);
    // The box's front edge is 0.3 to the side of the path, so a sphere of radius 0.5 touches it
    // when its centre is sqrt(0.25 - 0.09) = 0.4 short of the face: 9.5 - 0.4 = 9.1.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(0.25f - 0.09f) - 0.5f, 1e-3f) << "meets the vertical edge";
    EXPECT_NEAR(hit.point.x, 0.5f, 1e-3f);

    ASSERT_TRUE(Physics::SphereCast(Ray({10, 0, 0}, {0, 0, 1}), 1.0f, hit));
    EXPECT_EQ(hit.collider.Get(), sphere);
    // The distance is how far the sphere's centre travels, 10 - 0.5 - 1 = 8.5, while the point is
    // where the surfaces meet, at z = 9.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-4f);

    // A runner casting down onto the ground from high above.
    ASSERT_TRUE(Physics::SphereCast(Ray({21, 100, 1}, {0, -1, 0}), 0.25f, hit, 200.0f));
    // The scaled quad covers x from 15 to 25 and z from -5 to 5. The centre stops one radius above
    // it, after 100 - 0.25 = 99.75, so a limit of 50 falls short and a start at x = 40 misses the
    // quad.
    EXPECT_EQ(hit.collider.Get(), ground);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.distance, 99.75f, 1e-3f);
    EXPECT_FALSE(Physics::SphereCast(Ray({21, 100, 1}, {0, -1, 0}), 0.25f, hit, 50.0f)) << "too short";
    EXPECT_FALSE(Physics::SphereCast(Ray({40, 100, 1}, {0, -1, 0}), 0.25f, hit, 200.0f)) << "off the ground";

    // Overlapping at the start: not hit.
    EXPECT_FALSE(Physics::SphereCast(Ray({0, 0, 9.2f}, {0, 0, 1}), 0.5f, hit));
    // Cast towards -x from between the two shapes, so the sphere at x = 10 lies behind the start
    // and only the box remains.
    auto all = Physics::SphereCastAll(Ray({5, 0, 10}, {-1, 0, 0}), 0.1f);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider.Get(), box);
}

TEST_F(PhysicsQueries, ClosestPointOfEachShape) {
    auto* box = Make<BoxCollider>("box", {0, 0, 0});
    box->GetTransform()->SetLocalEulerAngles({0, 0, 45});
    auto* sphere = Make<SphereCollider>("sphere", {10, 0, 0});
    auto* mesh = Make<MeshCollider>("mesh", {20, 0, 0});
    mesh->SetSharedMesh(Quad());

    float h = std::sqrt(0.5f);  // the rotated box's corner lies on the x axis at this distance
    EXPECT_NEAR(glm::distance(Physics::ClosestPoint({3, 0, 0}, *box), glm::vec3(h, 0, 0)), 0.0f, 1e-4f);
    // A point inside a solid shape is its own closest point; it is not pushed out to the surface.
    EXPECT_EQ(Physics::ClosestPoint({0.1f, 0, 0}, *box), glm::vec3(0.1f, 0, 0)) << "inside";
    EXPECT_NEAR(glm::distance(sphere->ClosestPoint({10, 3, 0}), glm::vec3(10, 0.5f, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(mesh->ClosestPoint({20.2f, 0.1f, -0.3f}), glm::vec3(20.2f, 0.1f, 0)), 0.0f, 1e-5f);
    // The nearest point of the quad's plane lies outside the quad, so the answer is clamped to its
    // edge at 20 + 0.5.
    EXPECT_NEAR(glm::distance(mesh->ClosestPoint({22, 0, 0}), glm::vec3(20.5f, 0, 0)), 0.0f, 1e-5f);
    // The sphere's centre is 0.05 from the quad, within its radius of 0.1; the box and the other
    // sphere are far off on x.
    EXPECT_EQ(Physics::OverlapSphere({20, 0, -0.05f}, 0.1f).size(), 1u);
}

}  // namespace
