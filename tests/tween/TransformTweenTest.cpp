/*
 * Checks the tween shortcuts that write to transforms, rect transforms and components with a
 * colour or a fill amount. The tests start a shortcut on a freshly created object, run frames of
 * 1/60 s, and look at the object in mid-flight and at its end, where the exact target or the exact
 * start value is expected. The later tests cover the tie between a tween and its target: what
 * happens when the target is destroyed, and how tweens are found and killed by target.
 */
#include <glm/gtx/norm.hpp>

#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "TweenFixture.h"

using namespace Engine;

namespace {

using TransformTweens = TweenTest;

// Names need not be unique: the punch and shake loops create entities with the same names on each
// pass.
Transform* MakeTransform(const char* name = "t") { return Entity::Create(name)->GetTransform(); }

TEST_F(TransformTweens, MoveAndPerAxisMovesReachTheirTargetsTogether) {
    Transform* parent = MakeTransform("parent");
    parent->localPosition = {10, 0, 0};
    Transform* t = Entity::Create("child", parent)->GetTransform();
    // The child starts at world x 10 through its parent, so halfway to 12 is 11. The end is stored
    // as a local position, 12 - 10 = 2.
    Tweens::Move(t, {12, 4, 0}, 0.5f).SetEase(Ease::Linear);  // world
    Transform* u = MakeTransform("u");
    Tweens::LocalMoveX(u, 3, 0.5f);
    // The x move ends at frame 30 while y runs on to frame 60. Each has to write its own axis
    // only, or y's later writes would undo or disturb the finished 3.
    Tweens::LocalMoveY(u, -2, 1.0f);
    app.RunFrames(15);
    EXPECT_NEAR(t->position().x, 11, 1e-4f);
    app.RunFrames(45);
    EXPECT_EQ(t->position(), glm::vec3(12, 4, 0));
    EXPECT_EQ(t->localPosition, glm::vec3(2, 4, 0));
    EXPECT_EQ(u->localPosition, glm::vec3(3, -2, 0));
}

TEST_F(TransformTweens, JumpArcsAndLandsExactlyOnTarget) {
    Transform* one = MakeTransform("one");
    Transform* two = MakeTransform("two");
    Tweens::Jump(one, {4, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    // Two hops share the 1.0 s, so each takes 0.5 s: tops at 0.25 and 0.75 s, and back on the
    // ground at 0.5 s. The single jump above has its top at 0.5 s.
    Tweens::LocalJump(two, {0, 0, 0.3f}, 1.0f, 2, 1.0f).SetEase(Ease::Linear);
    app.RunFrames(15);
    EXPECT_NEAR(two->localPosition.y, 1.0f, 1e-3f);  // top of the first of two hops
    app.RunFrames(15);
    EXPECT_NEAR(one->position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(one->position().y, 2.0f, 1e-3f);  // top of the arc
    EXPECT_NEAR(two->localPosition.y, 0.0f, 1e-3f);  // between the hops
    app.RunFrames(30);
    EXPECT_EQ(one->position(), glm::vec3(4, 0, 0));
    EXPECT_EQ(two->localPosition, glm::vec3(0, 0, 0.3f));
}

TEST_F(TransformTweens, RotateTakesTheShortestWay) {
    Transform* t = MakeTransform();
    t->SetLocalEulerAngles({0, 0, 10});
    // 350 degrees is the same rotation as -10, so the short way is 20 degrees through 0. The long
    // way would pass 180 halfway, where w is 0 instead of 1.
    Tweens::LocalRotate(t, glm::vec3(0, 0, 350), 1.0f).SetEase(Ease::Linear);
    app.RunFrames(30);
    // Halfway between +10 and -10 degrees is no rotation at all.
    EXPECT_NEAR(std::abs(t->localRotation.w), 1.0f, 1e-5f);
    app.RunFrames(30);
    // A quaternion and its negative describe the same rotation, so only the size of the dot
    // product counts.
    EXPECT_NEAR(std::abs(glm::dot(t->localRotation, EulerToQuat({0, 0, 350}))), 1.0f, 1e-6f);
}

TEST_F(TransformTweens, RelativeRotationAddsToTheStartRotation) {
    Transform* t = MakeTransform();
    t->SetLocalEulerAngles({0, 30, 0});
    // The end is 30 + 45 = 75 degrees. The default ease doesn't matter here, as the value is read
    // only after the last of the 30 frames.
    Tweens::LocalRotate(t, glm::vec3(0, 45, 0), 0.5f).SetRelative();
    app.RunFrames(30);
    EXPECT_NEAR(t->localEulerAngles().y, 75.0f, 1e-3f);
}

TEST_F(TransformTweens, ScaleFromTheCurrentScale) {
    Transform* t = MakeTransform();
    t->localScale = glm::vec3(2);
    Tweens::Scale(t, 0.0f, 0.5f).SetEase(Ease::Linear);
    Transform* u = MakeTransform("u");
    Tweens::ScaleY(u, 3.0f, 0.5f).SetEase(Ease::Linear);
    app.RunFrames(15);
    EXPECT_NEAR(t->localScale.x, 1.0f, 1e-4f);
    EXPECT_NEAR(u->localScale.y, 2.0f, 1e-4f);
    // A tween of one axis must leave the others alone: y is halfway from 1 to 3 while x keeps its
    // 1.
    EXPECT_EQ(u->localScale.x, 1.0f);
    app.RunFrames(15);
    EXPECT_EQ(t->localScale, glm::vec3(0));
}

TEST_F(TransformTweens, PunchSwingsAroundTheStartAndEndsExactlyThere) {
    struct Case {
        const char* name;
        float elasticity;
        bool swingsPast;
    };
    for (const Case c : {Case{"elastic", 1.0f, true}, Case{"stiff", 0.0f, false}}) {
        SCOPED_TRACE(c.name);
        Transform* t = MakeTransform();
        t->localScale = glm::vec3(2);
        Tweens::PunchScale(t, glm::vec3(0.5f), 1.0f, 2, c.elasticity).SetEase(Ease::Linear);
        float high = 2, low = 2;
        // Stops one frame short of the 60 the punch lasts, so the extremes come from the swing
        // alone and the last frame is checked by itself.
        for (int i = 0; i < 59; ++i) {
            app.RunFrames(1);
            high = std::max(high, t->localScale.x);
            low = std::min(low, t->localScale.x);
        }
        EXPECT_GT(high, 2.2f);
        // The punch is 0.5 on a start scale of 2, so 2.5 is the furthest it may reach. With
        // elasticity 0 it must not dip below 2 either.
        EXPECT_LE(high, 2.5f);
        if (c.swingsPast) EXPECT_LT(low, 1.9f);
        else EXPECT_GE(low, 2.0f);
        app.RunFrames(1);
        EXPECT_EQ(t->localScale, glm::vec3(2));
    }
}

TEST_F(TransformTweens, ShakesStayWithinStrengthAndEndExactlyAtTheStart) {
    for (ShakeRandomnessMode mode : {ShakeRandomnessMode::Full, ShakeRandomnessMode::Harmonic}) {
        Transform* p = MakeTransform("p");
        Transform* r = MakeTransform("r");
        Transform* s = MakeTransform("s");
        p->localPosition = {1, 2, 3};
        r->SetLocalEulerAngles({0, 0, 20});
        const glm::vec3 startPos = p->localPosition;
        const glm::quat startRot = r->localRotation;
        // The z strength is 0, so the z offset has to stay exactly 0 and not merely small.
        Tweens::ShakePosition(p, 1.0f, glm::vec3(0.5f, 0.5f, 0), 10, 90, true, mode);
        Tweens::ShakeRotation(r, 1.0f, glm::vec3(0, 0, 30), 10, 0, true, mode);
        Tweens::ShakeScale(s, 1.0f, 0.2f, 10, 0, true, mode);
        float moved = 0;
        for (int i = 0; i < 59; ++i) {
            app.RunFrames(1);
            const glm::vec3 d = p->localPosition - startPos;
            EXPECT_LE(std::abs(d.x), 0.5f + 1e-5f);
            EXPECT_LE(std::abs(d.y), 0.5f + 1e-5f);
            EXPECT_EQ(d.z, 0.0f);
            moved = std::max(moved, glm::length(d));
            // The angle between two rotations is 2 * acos(|dot|). Rounding can push the dot
            // product slightly above 1, where acos returns NaN, hence the clamp.
            const float turned = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(r->localRotation, startRot)))));
            EXPECT_LE(turned, 30.0f + 1e-2f);
            EXPECT_LE(std::abs(s->localScale.x - 1.0f), 0.2f + 1e-5f);
        }
        // A shake that never moved would pass all the limits above, so some real movement is
        // required too.
        EXPECT_GT(moved, 0.1f);
        app.RunFrames(1);
        EXPECT_EQ(p->localPosition, startPos);
        EXPECT_EQ(r->localRotation, startRot);
        EXPECT_EQ(s->localScale, glm::vec3(1));
    }
}

TEST_F(TransformTweens, DestroyedTargetKillsTheTweenWithoutTouchingIt) {
    Entity* e = Entity::Create("doomed");
    Ref<Entity> ref(e);
    Transform* t = e->GetTransform();
    Tween move = Tweens::LocalMove(t, {5, 0, 0}, 1.0f)
                     .OnComplete([&] { log.push_back("complete"); })
                     .OnKill([&] { log.push_back("kill"); });
    Tween punch = Tweens::PunchPosition(t, {1, 0, 0}, 1.0f);
    app.RunFrames(10);
    Object::Destroy(e);  // freed at the end of this frame
    // The entity is freed at the end of this frame, so the tweens can meet the missing target only
    // in the next one. That is why two single frames are run.
    app.RunFrames(1);
    EXPECT_EQ(ref, nullptr);
    app.RunFrames(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    // Losing the target counts as a kill and not as a completion.
    EXPECT_EQ(log, (std::vector<std::string>{"kill"}));
}

class Glow : public Component {
public:
    Color color{1, 1, 1, 1};
    // Fade works on color.a for this class although alpha exists too: the colour test below ends
    // with a color alpha of 0.
    float alpha = 1;
    float fillAmount = 0;
};

TEST_F(TransformTweens, GetterSetterTweenWithATargetDiesWithIt) {
    auto* glow = Entity::Create("glow")->AddComponent<Glow>();
    Tween fade = Tweens::Fade(glow, 0.0f, 1.0f);
    Tween fill = Tweens::FillAmount(glow, 1.0f, 1.0f);
    app.RunFrames(5);
    // Only the component goes and its entity stays, so the tweens have to be tied to the component
    // itself.
    Object::DestroyImmediate(glow);
    // Completing now would write through the setters into freed memory; the target check stops it.
    fade.Complete();
    fill.Kill(true);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(fill.IsActive());
    app.RunFrames(2);
}

TEST_F(TransformTweens, ColourAndFadeShortcutsOnAnythingWithAColour) {
    auto* glow = Entity::Create("glow")->AddComponent<Glow>();
    Tweens::ColorTo(glow, Color(0, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
    auto* fading = Entity::Create("fading")->AddComponent<Glow>();
    Tweens::Fade(fading, 0.0f, 1.0f).SetEase(Ease::Linear);
    app.RunFrames(15);
    EXPECT_NEAR(glow->color.r, 0.5f, 1e-4f);
    // The fade has to read the colour again on each write and change only its alpha. Had it kept
    // the colour from its start, red would jump back to 1.
    fading->color.r = 0.25f;  // someone else owns the colour channels of a fade
    app.RunFrames(45);
    EXPECT_EQ(glow->color, Color(0, 0, 0, 1));
    EXPECT_EQ(fading->color, Color(0.25f, 1, 1, 0));
    EXPECT_FALSE(Tweens::IsTweening(glow));
}

TEST_F(TransformTweens, AnchoredPositionShortcuts) {
    Entity* e = Entity::CreateUI("button");
    RectTransform* r = e->GetRectTransform();
    r->anchoredPosition = {-300, 40};
    Tweens::AnchorPosX(r, 25, 0.3f);
    // 0.3 s is 18 frames, just enough to finish. y must keep its 40.
    app.RunFrames(18);
    EXPECT_EQ(r->anchoredPosition, glm::vec2(25, 40));
}

TEST_F(TransformTweens, KillTweensOfKillsOnlyThatTargetsTweens) {
    Transform* a = MakeTransform("a");
    Transform* b = MakeTransform("b");
    Tween a1 = Tweens::LocalMove(a, {1, 0, 0}, 1.0f);
    Tween a2 = Tweens::Scale(a, 2.0f, 1.0f);
    Tween b1 = Tweens::LocalMove(b, {1, 0, 0}, 1.0f);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // True completes the tweens before killing them, so both end values are in place although no
    // frame has run. The return value counts the tweens killed.
    EXPECT_EQ(Tweens::KillTweensOf(a, true), 2);
    EXPECT_EQ(a->localPosition, glm::vec3(1, 0, 0));
    EXPECT_EQ(a->localScale, glm::vec3(2));
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
}

}  // namespace
