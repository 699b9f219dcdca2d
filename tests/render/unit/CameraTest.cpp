/*
 * Checks the camera's conversions between world, screen and viewport points, its pixel rectangle,
 * the choice of main camera, layer masks and the screen state. The fixture sets a 540 x 960 screen
 * before each test, and the expected pixels follow from that size: the centre is (270, 480) and
 * the aspect 0.5625. Screen points start at the bottom left with y going up, and their z is the
 * distance along the view axis.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

using namespace Engine;

namespace {

// The Application member is constructed with the fixture, before SetUp runs, so it already exists
// when the screen size is set. Each test gets a new fixture and with it a new Application.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        Screen::SetSize(540, 960);
    }
    Camera* MakeCamera(const char* name = "Camera") {
        Entity* e = Entity::Create(name);
        return e->AddComponent<Camera>();
    }
    Application app;
};

// The tolerance is in the unit of the values compared: pixels for screen x and y, world units for
// distances.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The position and angles place the camera in the world, and the viewport is given in fractions of
// the screen.
struct PoseCase {
    const char* name;
    bool orthographic;
    glm::vec3 position;
    glm::vec3 euler;
    Rect viewport;
};

TEST_F(CameraTest, ScreenToWorldToScreenRoundTrips) {
    const PoseCase cases[] = {
        {"perspective at origin", false, {0, 0, 0}, {0, 0, 0}, {0, 0, 1, 1}},
        {"perspective turned and moved", false, {3, -2, -10}, {20, 35, 10}, {0, 0, 1, 1}},
        {"perspective in the right half", false, {1, 1, 1}, {0, -30, 0}, {0.5f, 0, 0.5f, 1}},
        {"orthographic turned", true, {0, 5, -20}, {30, 0, 0}, {0, 0, 1, 1}},
        {"orthographic in the top quarter", true, {-4, 0, 0}, {0, 0, 45}, {0, 0.75f, 1, 0.25f}},
    };
    // One camera serves all the cases, so each case must set all four properties or it would
    // inherit them from the case before.
    Camera* cam = MakeCamera();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cam->orthographic = c.orthographic;
        cam->rect = c.viewport;
        cam->GetTransform()->SetPosition(c.position);
        cam->GetTransform()->SetEulerAngles(c.euler);
        const Rect px = cam->pixelRect();
        // Points near two opposite corners and at the centre, each at another depth, taken inside
        // the camera's own pixel rectangle.
        for (glm::vec3 screen : {glm::vec3(px.x + 10, px.y + 20, 5), glm::vec3(px.center(), 12.5f),
                                 glm::vec3(px.x + px.width - 1, px.y + px.height - 3, 100)}) {
            glm::vec3 world = cam->ScreenToWorldPoint(screen);
            ExpectNear(cam->WorldToScreenPoint(world), screen);
            // The ray through the point passes through the world point.
            Ray ray = cam->ScreenPointToRay(glm::vec2(screen));
            glm::vec3 toPoint = world - ray.origin;
            // Projecting onto the ray gives the distance to travel along it, so the check holds
            // wherever the ray starts. It relies on the direction having unit length.
            float along = glm::dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), world);
        }
    }
}

TEST_F(CameraTest, PerspectiveProjectsKnownPoints) {
    Camera* cam = MakeCamera();
    cam->fieldOfView = 90.0f;  // tan(45) = 1: the view's half height at distance d is d
    // On the axis: the centre of the screen, at its distance.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10});
    // At the top edge of the view.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {270, 960, 10});
    // Right edge: half width is aspect times half height.
    ExpectNear(cam->WorldToScreenPoint({10 * 540.0f / 960.0f, 0, 10}), {540, 480, 10});
    // A camera turned to face -x sees a point at -x in the centre.
    cam->GetTransform()->SetEulerAngles({0, -90, 0});
    ExpectNear(cam->WorldToScreenPoint({-7, 0, 0}), {270, 480, 7});
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera();
    cam->orthographic = true;
    cam->orthographicSize = 5.0f;
    // Size 5 shows 10 units over 960 pixels, 96 pixels a unit: y 5 lands at 480 + 480 = 960 and y
    // -2.5 at 480 - 240 = 240. Depth does not change x or y.
    ExpectNear(cam->WorldToScreenPoint({0, 5, 3}), {270, 960, 3});
    ExpectNear(cam->WorldToScreenPoint({0, -2.5f, 40}), {270, 240, 40});
    Ray ray = cam->ScreenPointToRay({0, 0});
    ExpectNear(ray.direction, {0, 0, 1});
    // The ray of the bottom left pixel corner starts on the near plane, half a view width to the
    // left: 5 * 0.5625 = 2.8125.
    ExpectNear(ray.origin, {-5 * 540.0f / 960.0f, -5, cam->nearClipPlane});
}

TEST_F(CameraTest, ViewportRectPlacesTheCameraOnTheScreen) {
    Camera* cam = MakeCamera();
    cam->rect = Rect{0.5f, 0.25f, 0.5f, 0.5f};
    Rect px = cam->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 270);
    EXPECT_FLOAT_EQ(px.y, 240);
    EXPECT_FLOAT_EQ(px.width, 270);
    EXPECT_FLOAT_EQ(px.height, 480);
    EXPECT_FLOAT_EQ(cam->aspect(), 270.0f / 480.0f);
    // The axis goes through the rect's centre, not the screen's.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 4}), {405, 480, 4});
    // Viewport points are relative to the camera's rect, so its centre is (0.5, 0.5) although the
    // screen point is (405, 480).
    ExpectNear(cam->WorldToViewportPoint({0, 0, 4}), {0.5f, 0.5f, 4});
    // A rect reaching off the screen is clamped to it.
    cam->rect = Rect{0.75f, -0.5f, 1.0f, 1.0f};
    // Clamping cuts off the overhang and does not shift the rect: x starts at 0.75 * 540 = 405 and
    // leaves 135 pixels, and y from -480 to 480 keeps only 0 to 480.
    px = cam->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 405);
    EXPECT_FLOAT_EQ(px.y, 0);
    EXPECT_FLOAT_EQ(px.width, 135);
    EXPECT_FLOAT_EQ(px.height, 480);
}

TEST_F(CameraTest, ViewportToWorldPointSitsAtTheGivenDistance) {
    Camera* cam = MakeCamera();
    cam->GetTransform()->SetPosition({1, 2, 3});
    cam->GetTransform()->SetEulerAngles({0, 90, 0});  // looking along +x
    // The z of 6 is measured along the view, here +x, so the point lies at x 1 + 6 = 7 with y and
    // z unchanged.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 6}), {7, 2, 3});
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("Other");
    Camera* first = MakeCamera("Main A");
    Camera* second = MakeCamera("Main B");
    first->GetEntity()->SetTag("MainCamera");
    second->GetEntity()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), first);
    // A disabled component and an inactive entity both take a camera out of the choice, and out of
    // allCameras too. The untagged one stays listed but never becomes main.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->GetEntity()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::allCameras()[0], other);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    Camera* cam = MakeCamera();
    // Bit n of the mask stands for layer n.
    cam->cullingMask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(cam->IsLayerVisible(0));
    EXPECT_TRUE(cam->IsLayerVisible(5));
    EXPECT_FALSE(cam->IsLayerVisible(4));
    EXPECT_FALSE(cam->IsLayerVisible(31));
}

TEST_F(CameraTest, ScreenStateBelongsToTheApplication) {
    Screen::SetSize(800, 600);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    // Until a safe area is set it is the whole screen, and a reset goes back to that.
    Rect whole = Screen::safeArea();
    EXPECT_FLOAT_EQ(whole.width, 800);
    EXPECT_FLOAT_EQ(whole.height, 600);
    Screen::SetSafeArea(Rect{0, 40, 800, 520});
    EXPECT_FLOAT_EQ(Screen::safeArea().y, 40);
    Screen::ResetSafeArea();
    EXPECT_FLOAT_EQ(Screen::safeArea().y, 0);
}

}  // namespace
