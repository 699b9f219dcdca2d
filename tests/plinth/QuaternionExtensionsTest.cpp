/*
 * Checks time-based smoothing of rotations and of plain floats. Each call moves the value part of
 * the way to the target and updates a derivative that the caller keeps and passes back in on the
 * next call. The rotation tests step an application to set the frame time, including a frame in
 * which no time passes. They look for convergence, the shorter way round, and results that stay
 * finite where a division by zero is near.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "Plinth/QuaternionExtensions.h"
#include "Plinth/SmoothDamp.h"

using Marlow::Plinth::QuaternionExtensions::SmoothDamp;

namespace {

bool Finite(const glm::quat& q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

class QuaternionSmoothDampTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        app.Step();  // a frame of 1/60 s, so the engine's frame time is set
    }
    Engine::Application app;
};

TEST_F(QuaternionSmoothDampTest, ReachesTheTargetAndReportsTheChangePerFrameTime) {
    const glm::quat target = Engine::EulerToQuat({0, 90, 0});
    // The glm constructor takes w first, so this is the identity rotation. The derivative below
    // starts at all zeros, meaning no motion.
    glm::quat rot(1, 0, 0, 0);
    glm::quat deriv(0, 0, 0, 0);
    const glm::quat before = rot;
    rot = SmoothDamp(rot, target, deriv, 0.2f);
    const float dt = Engine::Time::deltaTime();
    ASSERT_GT(dt, 0.0f);
    // The derivative must describe the change actually returned, after the result is brought back
    // to unit length, or the next call would start from a wrong speed.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(deriv[i], (rot[i] - before[i]) / dt, 1e-3f);
    EXPECT_NEAR(glm::length(rot), 1.0f, 1e-5f);

    // 240 frames of 1/60 s are 4 seconds, twenty times the smoothing time of 0.2.
    for (int frame = 0; frame < 240; ++frame) {
        app.Step();
        rot = SmoothDamp(rot, target, deriv, 0.2f);
    }
    // The absolute value is taken because q and -q are the same rotation.
    EXPECT_GT(std::abs(glm::dot(rot, target)), 0.9999f);
}

TEST_F(QuaternionSmoothDampTest, TakesTheNearerOfTheTwoEqualForms) {
    // Ten degrees from the identity gives a dot product of cos 5°, about 0.996. For -near it is
    // about -0.996, so the sign has to be flipped before smoothing.
    const glm::quat near = Engine::EulerToQuat({0, 10, 0});
    const glm::quat rot(1, 0, 0, 0);
    glm::quat deriv(0, 0, 0, 0);
    // -near is the same rotation; smoothing towards it component-wise would pass through zero.
    const glm::quat result = SmoothDamp(rot, -near, deriv, 0.1f);
    EXPECT_GT(glm::dot(result, rot), 0.99f);
    EXPECT_GT(glm::dot(result, near), glm::dot(rot, near)) << "it moved towards the target rotation";
}

TEST_F(QuaternionSmoothDampTest, APausedFrameKeepsEverythingFinite) {
    glm::quat rot(1, 0, 0, 0);
    glm::quat deriv(0, 0, 0, 0);
    const glm::quat target = Engine::EulerToQuat({30, 0, 0});
    rot = SmoothDamp(rot, target, deriv, 0.2f);
    const glm::quat derivBefore = deriv;

    // A time scale of zero makes the next frame's delta zero, and dividing the change by it would
    // give infinities or NaN.
    Engine::Time::SetTimeScale(0.0f);
    app.Step();
    ASSERT_EQ(Engine::Time::deltaTime(), 0.0f);
    const glm::quat paused = SmoothDamp(rot, target, deriv, 0.2f);
    EXPECT_TRUE(Finite(paused));
    EXPECT_TRUE(Finite(deriv));
    // The derivative is kept through the pause, so motion can go on at the old speed afterwards.
    EXPECT_EQ(deriv, derivBefore);
    EXPECT_GT(glm::dot(paused, rot), 0.99999f) << "no time passed, so it did not move";

    Engine::Time::SetTimeScale(1.0f);
    app.Step();
    EXPECT_TRUE(Finite(SmoothDamp(paused, target, deriv, 0.2f)));
}

TEST_F(QuaternionSmoothDampTest, ADegenerateResultIsAllZeros) {
    glm::quat deriv(0, 0, 0, 0);
    const glm::quat zero(0, 0, 0, 0);
    // A quaternion of length zero can't be normalised; dividing by its length would give NaN,
    // which would fail the comparison below.
    const glm::quat result = SmoothDamp(zero, zero, deriv, 0.1f);
    EXPECT_EQ(result, zero);
}

TEST(SmoothDampTest, ApproachesWithoutOvershootAndRespectsTheSpeedLimit) {
    float value = 0.0f, velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 600; ++i) {
        // velocity is carried from call to call; starting it at zero each time would lose the
        // build-up of speed.
        value = Marlow::Plinth::SmoothDamp(value, 10.0f, velocity, 0.3f);
        EXPECT_LE(value, 10.0f);
        EXPECT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    float limited = 0.0f, limitedVelocity = 0.0f;
    for (int i = 0; i < 60; ++i) limited = Marlow::Plinth::SmoothDamp(limited, 100.0f, limitedVelocity, 0.1f, 5.0f);
    EXPECT_LT(limited, 6.0f) << "at most about 5 units per second over one second";

    float still = 4.0f, stillVelocity = 0.0f;
    // The last argument is a time step of zero. NaN is unequal to everything, so these exact
    // comparisons would catch it.
    EXPECT_EQ(Marlow::Plinth::SmoothDamp(still, 4.0f, stillVelocity, 0.1f, 10.0f, 0.0f), 4.0f);
    EXPECT_EQ(stillVelocity, 0.0f) << "no NaN when at the target with no time passing";
}

}  // namespace
