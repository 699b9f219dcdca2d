/*
 * Checks small helpers for layer masks, vectors, generic base classes and rect transforms. The
 * first three are pure functions or compile-time checks and need no engine; only the rect
 * transform test builds an application, since it needs a UI entity. That test changes one panel
 * step by step, so its later checks depend on the earlier calls.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "Plinth/LayerMaskExtensions.h"
#include "Plinth/RectTransformExtensions.h"
#include "Plinth/SingletonBehaviour.h"
#include "Plinth/TypeExtensions.h"
#include "Plinth/VectorExtensions.h"

using namespace Marlow::Plinth;

namespace {

TEST(LayerMaskExtensionsTest, LayersAreTakenModulo32) {
    struct Case {
        int mask;
        int layer;
        bool expected;
    };
    // Worked through: layer 33 is bit 1 after the modulo, so mask 0b10 has it, while layer 32 is
    // bit 0, which 0b10 lacks. Layer -1 wraps round to bit 31, so a negative layer must not be
    // used as a shift count directly.
    const Case cases[] = {
        {0b1, 0, true},   {0b1, 32, true},  {0b1, 1, false},         {0b10, 33, true},  {0b10, 32, false},
        {1 << 31, 31, true}, {1 << 31, -1, true}, {~0, 17, true},     {0, 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerMaskExtensions::HasLayer(c.mask, c.layer), c.expected) << "mask " << c.mask << " layer " << c.layer;
}

TEST(VectorExtensionsTest, WithReplacesOneComponent) {
    using namespace VectorExtensions;
    const glm::vec3 v{1, 2, 3};
    EXPECT_EQ(WithX(v, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(WithY(v, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(WithZ(v, 9), glm::vec3(1, 2, 9));
    const glm::vec2 w{1, 2};
    EXPECT_EQ(WithX(w, 9), glm::vec2(9, 2));
    EXPECT_EQ(WithY(w, 9), glm::vec2(1, 9));
    // Setting z on a two-component vector widens it to three.
    EXPECT_EQ(WithZ(w, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(ToVector2(v), glm::vec2(1, 2));
}

class Spa : public SingletonBehaviour<Spa> {};
class GleamSpa : public Spa {};
template <typename T>
struct Box {};
struct NotABox {};
// Not a Box itself but derived from one, so the check has to look at base classes and not only at
// the type's own template.
struct BoxOfInt : Box<int> {};

TEST(TypeExtensionsTest, IsAssignableToGenericTypeFollowsBaseClasses) {
    // These are settled at compile time: a wrong answer stops the build, and the test body has
    // nothing left to do when it runs.
    static_assert(TypeExtensions::IsAssignableToGenericType<Spa, SingletonBehaviour>);
    static_assert(TypeExtensions::IsAssignableToGenericType<GleamSpa, SingletonBehaviour>);
    static_assert(TypeExtensions::IsAssignableToGenericType<Box<float>, Box>);
    static_assert(TypeExtensions::IsAssignableToGenericType<BoxOfInt, Box>);
    static_assert(!TypeExtensions::IsAssignableToGenericType<NotABox, Box>);
    static_assert(!TypeExtensions::IsAssignableToGenericType<int, Box>);
    SUCCEED();
}

TEST(RectTransformExtensionsTest, InsetsMoveTheEdgesInwards) {
    Engine::Application app;
    Engine::RectTransform* rt = Engine::Entity::CreateUI("Panel")->GetRectTransform();
    ASSERT_NE(rt, nullptr);
    // With the anchors on the parent's corners and a zero size delta, both offsets start at zero,
    // so the insets below are distances from the parent's edges.
    RectTransformExtensions::StretchFullScreen(rt);
    EXPECT_EQ(rt->anchorMin, glm::vec2(0, 0));
    EXPECT_EQ(rt->anchorMax, glm::vec2(1, 1));
    EXPECT_EQ(rt->pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(rt->sizeDelta, glm::vec2(0, 0));
    EXPECT_EQ(rt->localScale, glm::vec3(1, 1, 1));

    RectTransformExtensions::SetLeft(rt, 10);
    RectTransformExtensions::SetBottom(rt, 20);
    RectTransformExtensions::SetRight(rt, 30);
    RectTransformExtensions::SetTop(rt, 40);
    EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
    // offsetMax is measured from the upper right anchor, so moving the right edge 30 inwards gives
    // -30 and the top edge 40 inwards gives -40.
    EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));
    RectTransformExtensions::SetLeft(rt, 5);
    EXPECT_EQ(rt->offsetMin(), glm::vec2(5, 20)) << "one edge at a time";
    EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));
}

}  // namespace
