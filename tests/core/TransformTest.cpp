/*
 * Checks how transforms combine position, rotation and scale through a hierarchy, and how
 * rectangles derive size and position from anchors, pivot and offsets. Most tests are tables of
 * inputs with results worked out by hand, run in a loop under SCOPED_TRACE so that a failure names
 * its row. World poses are read straight after a change, while rectangle positions need
 * ApplyLayout before localPosition is read. Float vectors go through Near, which allows a small
 * error per component.
 */
#include <functional>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

using namespace Engine;

namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // The tolerance is absolute and applies to each component, so it suits the small coordinates
    // used here. Rotations by 90 degrees leave rounding residue that an exact comparison would
    // reject.
    if (glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class TransformTest : public ::testing::Test {
protected:
    TransformTest() { Log::SetEchoToStderr(false); }
    Application app;
};

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    // With the world pose kept, the child's offset from the parent is (-9, 0, 0); turning it back
    // by 90 degrees gives (0, 9, 0) and halving gives the local (0, 4.5, 0). With the local pose
    // kept, (1, 0, 0) doubles to (2, 0, 0), turns to (0, 2, 0) and lands at (10, 2, 0).
    struct Case {
        bool worldPositionStays;
        glm::vec3 local, world, lossyScale;
        float worldZDegrees;
    };
    // The parent sits at (10, 0, 0), turned 90 degrees about z, scaled by 2; the child starts at the
    // root at (1, 0, 0), unturned, unscaled.
    const Case cases[] = {
        {true, {0, 4.5f, 0}, {1, 0, 0}, {1, 1, 1}, 0},
        {false, {1, 0, 0}, {10, 2, 0}, {2, 2, 2}, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldPositionStays ? "world position stays" : "local position stays");
        Entity* parent = Entity::Create("Parent");
        parent->GetTransform()->localPosition = {10, 0, 0};
        parent->GetTransform()->SetLocalEulerAngles({0, 0, 90});
        parent->GetTransform()->localScale = glm::vec3(2);
        Entity* child = Entity::Create("Child");
        child->GetTransform()->localPosition = {1, 0, 0};

        // The child already has its pose at this point; the flag decides whether its local values
        // are recomputed or kept under the new parent.
        child->GetTransform()->SetParent(parent->GetTransform(), c.worldPositionStays);
        EXPECT_EQ(child->Parent(), parent);
        EXPECT_TRUE(Near(child->GetTransform()->localPosition, c.local));
        EXPECT_TRUE(Near(child->GetTransform()->position(), c.world));
        EXPECT_TRUE(Near(child->GetTransform()->lossyScale(), c.lossyScale));
        EXPECT_NEAR(child->GetTransform()->eulerAngles().z, c.worldZDegrees, 1e-3);
        // Going to world space and back must return the same point, which ties the inverse to the
        // same scale, rotation and position as the forward direction.
        EXPECT_TRUE(Near(child->GetTransform()->InverseTransformPoint(child->GetTransform()->TransformPoint({3, 4, 5})),
                         {3, 4, 5}));

        // Back to the root keeping the world pose: nothing visible moves.
        const glm::vec3 before = child->GetTransform()->position();
        child->GetTransform()->SetParent(nullptr, true);
        EXPECT_EQ(child->Parent(), nullptr);
        // Without a parent, local and world position are the same, so the former world position
        // must now be stored as the local one.
        EXPECT_TRUE(Near(child->GetTransform()->localPosition, before));
        EXPECT_TRUE(Near(child->GetTransform()->lossyScale(), c.lossyScale));
        // The child is a root again by now, so destroying the parent does not take it along and
        // both need their own call.
        Object::DestroyImmediate(parent);
        Object::DestroyImmediate(child);
    }
}

TEST_F(TransformTest, WorldPoseFollowsEveryKindOfChangeAboveIt) {
    // World poses are cached: each change below must reach a grandchild read before and after it.
    Entity* top = Entity::Create("Top");
    Entity* middle = Entity::Create("Middle", top->GetTransform());
    Entity* other = Entity::Create("Other");
    Entity* leaf = Entity::Create("Leaf", middle->GetTransform());
    Transform* t = leaf->GetTransform();
    t->localPosition = {1, 0, 0};
    // Steps build on each other: each change applies to the state the previous ones left, and
    // world is the leaf's position after it. Reordering the rows would invalidate the expected
    // values.
    struct Step {
        const char* what;
        std::function<void()> change;
        glm::vec3 world;
    };
    // After the turn the leaf's local (1, 0, 0) points along y, so with the grandparent at y = 5
    // it sits at y = 6. Scaling the grandparent by 2 doubles only the offset from it: 5 + 2 = 7.
    // Moving the leaf to 2 gives 5 + 4 = 9.
    const Step steps[] = {
        {"nothing moved", [] {}, {1, 0, 0}},
        {"the grandparent moves (field write)", [&] { top->GetTransform()->localPosition = {0, 5, 0}; }, {1, 5, 0}},
        {"the parent turns 90 degrees about z",
         [&] { middle->GetTransform()->localRotation = EulerToQuat({0, 0, 90}); }, {0, 6, 0}},
        {"the grandparent scales by 2", [&] { top->GetTransform()->localScale = glm::vec3(2); }, {0, 7, 0}},
        {"the leaf itself moves", [&] { t->localPosition = {2, 0, 0}; }, {0, 9, 0}},
        {"the parent moves under another root keeping its local pose",
         [&] {
             other->GetTransform()->localPosition = {100, 0, 0};
             // Only the 90 degree turn of the parent comes along. The new root is unscaled, so the
             // leaf's local 2 stays 2 and the result is (100, 2, 0).
             middle->GetTransform()->SetParent(other->GetTransform(), false);
         },
         {100, 2, 0}},
        {"the old grandparent is destroyed and a new entity takes its place",
         [&] {
             // The leaf no longer hangs below this entity, so neither its destruction nor the
             // newcomer at (7, 7, 7) may change the leaf's pose through leftover cached state.
             Object::DestroyImmediate(top);
             Entity::Create("Newcomer")->GetTransform()->localPosition = {7, 7, 7};
         },
         {100, 2, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (void)t->position();  // fills the cache before the change
        step.change();
        EXPECT_TRUE(Near(t->position(), step.world));
        // glm matrices are stored by column, so index 3 is the translation. It must agree with
        // position(), which may be read by another route.
        EXPECT_TRUE(Near(glm::vec3(t->localToWorldMatrix()[3]), step.world));
        EXPECT_TRUE(Near(t->InverseTransformPoint(step.world), glm::vec3(0))) << "the inverse follows too";
    }
    // The scale of 2 belonged to the old grandparent and must be gone after the move.
    EXPECT_TRUE(Near(t->lossyScale(), glm::vec3(1)));
}

TEST_F(TransformTest, AnEntityCannotBecomeItsOwnDescendant) {
    LogCapture log;
    Entity* a = Entity::Create("A");
    Entity* b = Entity::Create("B", a->GetTransform());
    Entity* c = Entity::Create("C", b->GetTransform());
    // Accepting this would close the loop A, B, C, A, and a walk up the parents would never end.
    // The call is refused with an error and both existing links stay as they were.
    a->SetParent(c);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_EQ(log.Count(LogLevel::Error, "Cannot make 'A' a child of its own descendant 'C'."), 1);
    // Paths are relative to the entity they are called on and use a slash between names; a missing
    // part yields null.
    EXPECT_EQ(a->FindChild("B/C"), c);
    EXPECT_EQ(a->GetTransform()->Find("B/C"), c->GetTransform());
    EXPECT_EQ(a->FindChild("B/Nope"), nullptr);
}

TEST_F(TransformTest, RectOffsetsResizeAgainstTheAnchors) {
    Entity* panel = Entity::CreateUI("Panel");
    RectTransform* parent = panel->GetRectTransform();
    parent->sizeDelta = {200, 100};  // a 200 x 100 rectangle centred on its pivot
    RectTransform* child = Entity::CreateUI("Child", parent)->GetRectTransform();
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    // Each setter moves one corner and has to leave the other in place, so size and position are
    // both recomputed. The size delta is offsetMax minus offsetMin, (-30 - 10, -40 - 20) = (-40,
    // -60), and with a centred pivot the position is (10 - 20, 20 - 30) = (-10, -10).
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    EXPECT_EQ(child->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->offsetMax(), glm::vec2(-30, -40));
    EXPECT_EQ(child->sizeDelta, glm::vec2(-40, -60));
    EXPECT_EQ(child->anchoredPosition, glm::vec2(-10, -10));
    Rect r = child->rect();
    // The anchors span the whole parent, so the size delta is added to 200 x 100: 160 x 40.
    EXPECT_EQ(r.size(), glm::vec2(160, 40));
    // Turns anchors and anchored position into localPosition, which the corner checks below read.
    child->ApplyLayout();
    // Corners land 10/20 in from the parent's lower left and 30/40 in from its upper right.
    EXPECT_TRUE(Near(child->localPosition + glm::vec3(r.min(), 0), {-90, -30, 0}));
    // The rectangle is relative to the pivot, so adding localPosition gives parent coordinates.
    // The parent's upper right is (100, 50), less 30 and 40 that is (70, 10).
    EXPECT_TRUE(Near(child->localPosition + glm::vec3(r.max(), 0), {70, 10, 0}));
}

TEST_F(TransformTest, RectPlacementByAnchorsAndPivot) {
    struct Case {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect rect;
        glm::vec2 localPosition;
    };
    // Rectangles are x, y, width, height measured from the pivot. In the top right row the anchor
    // is at (100, 50), so an anchored position of (-5, -5) gives (95, 45), and a pivot of (1, 1)
    // puts the lower left at (-40, -40). In the last row the size is 200 - 20 by 100 - 20.
    const Case cases[] = {
        {"fixed, centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {5, 5}, {50, 20}, {0, -20, 50, 20}, {5, 5}},
        {"stretched across", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 30}, {-90, -15, 180, 30}, {0, 0}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {-40, -40, 40, 40}, {95, 45}},
        {"stretched, pivot low left", {0, 0}, {1, 1}, {0, 0}, {10, 10}, {-20, -20}, {0, 0, 180, 80}, {-90, -40}},
    };
    Entity* panel = Entity::CreateUI("Panel");
    panel->GetRectTransform()->sizeDelta = {200, 100};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier rows stay under the same panel; siblings do not influence each other's
        // placement.
        RectTransform* rt = Entity::CreateUI(c.name, panel->GetRectTransform())->GetRectTransform();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        Rect r = rt->rect();
        EXPECT_EQ(r.min(), c.rect.min());
        EXPECT_EQ(r.size(), c.rect.size());
        rt->ApplyLayout();
        EXPECT_TRUE(Near(rt->localPosition, glm::vec3(c.localPosition, 0)));
    }
    RectTransform* root = Entity::CreateUI("Root")->GetRectTransform();
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};
    root->sizeDelta = {0, 0};
    // With no parent to stretch against, full anchors take their extent from rootSize, and a size
    // delta of zero leaves it unchanged.
    root->rootSize = {540, 960};
    EXPECT_EQ(root->rect().size(), glm::vec2(540, 960)) << "a root rectangle fills the root size";
}

}  // namespace
