/*
 * Checks a routine that waits until an animator's current state reaches a given normalized time,
 * and that ends early when there is no animator left to watch. The fixture writes a controller
 * with a single state and puts it on one entity, while a component on another entity runs the
 * waiting routine. Each test starts the routine, steps the application and watches a local flag
 * that is set once the wait is over.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimationAssetLoaders.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "Plinth/AnimatorExtensions.h"
#include "tests/support/TempContent.h"

namespace {

// Exists to run the routines. It sits on its own entity, so destroying the animated one does not
// take the waiting routine with it.
class Owner : public Engine::Component {};

Engine::Routine WaitThenMark(Engine::Animator* animator, float target, bool* done) {
    co_await Marlow::Plinth::AnimatorExtensions::WaitForCompletion(animator, target);
    *done = true;
}

class AnimatorExtensionsTest : public ::testing::Test {
protected:
    // The content root is set before the controller is loaded from it. The ASSERT needs a void
    // function such as this one and could not stand in a constructor.
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::RegisterAnimationAssetLoaders();
        Engine::Resources::SetContentRoot(content.Root());
        std::filesystem::create_directories(content.Root() / "animation");
        // A state without a clip lasts one second.
        std::ofstream(content.Root() / "animation" / "Pose.controller")
            << R"({"layers": [{"name": "Base Layer", "defaultState": "Pose", "states": [{"name": "Pose"}]}]})";
        Engine::Entity* girl = Engine::Entity::Create("Girl");
        animator = girl->AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(Engine::Resources::Load<Engine::AnimatorController>("animation/Pose.controller"));
        ASSERT_TRUE(animator->runtimeAnimatorController());
        owner = Engine::Entity::Create("Owner")->AddComponent<Owner>();
    }
    TempContent content;
    Engine::Application app;
    Engine::Animator* animator = nullptr;
    Owner* owner = nullptr;
};

TEST_F(AnimatorExtensionsTest, EndsOnTheFirstFrameThatReachesTheTargetTime) {
    bool done = false;
    owner->StartCoroutine(WaitThenMark(animator, 0.5f, &done));
    int frames = 0;
    float before = 0.0f;
    while (!done && frames < 120) {
        // Sampled before each step, so after the loop it holds the last time at which the wait was
        // still on. Below 0.5 before and at least 0.5 after means no frame was wasted.
        before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        app.Step();
        ++frames;
    }
    ASSERT_TRUE(done);
    EXPECT_LT(before, 0.5f);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    // Half of a one second state at 60 frames a second is 30 frames.
    EXPECT_NEAR(frames, 30, 2);
}

TEST_F(AnimatorExtensionsTest, WaitsOneFrameEvenWhenAlreadyThere) {
    bool done = false;
    owner->StartCoroutine(WaitThenMark(animator, 0.0f, &done));
    EXPECT_FALSE(done);
    app.Step();
    EXPECT_TRUE(done);
}

TEST_F(AnimatorExtensionsTest, EndsWhenTheAnimatorIsDestroyed) {
    bool done = false;
    // Five lengths of the state cannot pass in the few frames run here, so only the destruction
    // can end this wait.
    owner->StartCoroutine(WaitThenMark(animator, 5.0f, &done));
    app.RunFrames(3);
    EXPECT_FALSE(done);
    Engine::Object::Destroy(animator->GetEntity());
    app.RunFrames(2);
    EXPECT_TRUE(done);

    bool doneWithNone = false;
    owner->StartCoroutine(WaitThenMark(nullptr, 1.0f, &doneWithNone));
    app.Step();
    EXPECT_TRUE(doneWithNone);
}

}  // namespace
