/*
 * Checks that two images under one parent spin in opposite directions at a given rate, and that a
 * missing image stops the spinning. The fixture builds the parent and both images and wires them
 * up. The tests then set angles and speed, run a number of 1/60 s frames and read the local angles
 * back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "Game/Effects/Rays.h"

namespace {

class RaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        Engine::Entity* root = Engine::Entity::CreateUI("Rays");
        rays = root->AddComponent<Rays>();
        ray1 = Engine::Entity::CreateUI("Ray1", root->GetTransform())->AddComponent<Engine::UI::Image>();
        ray2 = Engine::Entity::CreateUI("Ray2", root->GetTransform())->AddComponent<Engine::UI::Image>();
        rays->Ray1 = ray1;
        rays->Ray2 = ray2;
    }
    static float ZDegrees(const Engine::UI::Image* image) { return image->GetTransform()->localEulerAngles().z; }
    // An angle brought into -180..180.
    static float Wrapped(float degrees) { return std::remainder(degrees, 360.0f); }

    Engine::Application app;
    Rays* rays = nullptr;
    Engine::UI::Image* ray1 = nullptr;
    Engine::UI::Image* ray2 = nullptr;
};

TEST_F(RaysTest, SpinsTheTwoImagesOppositeWaysAtSpeedDegreesPerSecond) {
    struct Case {
        float speed;
        float seconds;
    };
    for (const Case c : {Case{10.0f, 1.0f}, Case{45.0f, 2.0f}, Case{-30.0f, 0.5f}}) {
        SCOPED_TRACE(c.speed);
        // Ray1 starts turned about x as well: the spin is about its own z axis, after that turn.
        ray1->GetTransform()->SetLocalEulerAngles({20.0f, 0.0f, 5.0f});
        // Both images are put back to known angles, so the turns of one case do not add to the
        // next.
        ray2->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        rays->Speed = c.speed;
        app.RunFrames(static_cast<int>(c.seconds * 60.0f + 0.5f));
        // The three cases turn by 10, 90 and -15 degrees.
        const float turned = c.speed * c.seconds;
        EXPECT_NEAR(Wrapped(ZDegrees(ray1) - (5.0f + turned)), 0.0f, 0.05f);
        EXPECT_NEAR(ray1->GetTransform()->localEulerAngles().x, 20.0f, 0.05f);
        // Angles are compared modulo a full turn: after 90 degrees Ray2 may read -90 or 270, and
        // adding 90 gives 0 or 360, both of which wrap to 0.
        EXPECT_NEAR(Wrapped(ZDegrees(ray2) + turned), 0.0f, 0.05f);
    }
}

TEST_F(RaysTest, AMissingImageIsReportedOnceAndNothingSpins) {
    rays->Ray2 = nullptr;
    Engine::LogCapture log;
    app.RunFrames(30);
    // Thirty frames give one report, not thirty, because the component is disabled after the
    // first.
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "has no Ray2 image"), 1);
    EXPECT_FALSE(rays->IsEnabled());
    // Ray1 is still assigned, yet it must not turn alone.
    EXPECT_NEAR(ZDegrees(ray1), 0.0f, 1e-4f);
}

}  // namespace
