/*
 * Checks moving the main camera to a pose over time or at once. The manager records the camera's
 * pose and field of view when it is made at start-up, and that record is what InstantZoom returns
 * to. The camera must therefore be placed in the scene builder, before the manager exists. Timed
 * moves are driven by frames, so the tests run the duration plus a spare frame before checking
 * where the camera has arrived.
 */
#include "CameraFixture.h"
#include "engine/core/Find.h"
#include "Trellis/Zoomable/ZoomableManager.h"

using Marlow::Trellis::Zoomable::ZoomableManager;
using Marlow::Trellis::Zoomable::ZoomData;

namespace {

class ZoomableManagerTest : public CameraFixture {
protected:
    // Boots with a turned, off-centre camera and a lens of 50, so a remembered start cannot be
    // mistaken for default values.
    void BootTurned() {
        Boot(
            [this] {
                // The builder places the main camera before the start-up manager looks at it.
                Engine::Transform* t = camera->GetTransform();
                t->localPosition = {1.0f, 2.0f, -10.0f};
                // Given as -30 and read back from the manager as -30 + 360 = 330.
                t->SetLocalEulerAngles({0.0f, -30.0f, 0.0f});
                camera->fieldOfView = 50.0f;
            },
            /*withBrain*/ false);
        zoom = ZoomableManager::Instance();
        ASSERT_NE(zoom, nullptr);
    }
    ZoomableManager* zoom = nullptr;
};

TEST_F(ZoomableManagerTest, StartUpMakesASceneManagerThatRemembersTheFirstScenesMainCamera) {
    BootTurned();
    EXPECT_EQ(zoom->GetEntity()->Parent()->GetName(), "[Singletons]") << "not persistent";
    EXPECT_EQ(zoom->MainCamera(), camera);
    const ZoomData& original = zoom->OriginalZoomData();
    EXPECT_NEAR(original.Position.x, 1.0f, 1e-5f);
    EXPECT_NEAR(original.Position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(original.Rotation.y, 330.0f, 1e-3f) << "angles are brought into 0..360";
    EXPECT_NEAR(original.Rotation.x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(original.FieldOfView, 50.0f);
    EXPECT_EQ(ZoomableManager::CreateZoomableManagerIfDoesntExist(), zoom);
}

TEST_F(ZoomableManagerTest, APoseWithoutAFieldOfViewMovesAndTurnsButKeepsTheLens) {
    BootTurned();
    // A field of view of 0 means "leave the lens alone", so the 50 set at start-up must survive
    // the move.
    const ZoomData pose({4.0f, 0.0f, -6.0f}, {20.0f, 10.0f, 0.0f}, 0.0f);
    Engine::Sequence move = zoom->SetZoom(pose, 0.5f);
    EXPECT_TRUE(move.IsPlaying());
    app.RunFrames(FramesOf(0.5f) + 1);
    EXPECT_FALSE(move.IsActive());
    const Engine::Transform* t = camera->GetTransform();
    EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(t->position().z, -6.0f, 1e-4f);
    const glm::quat expected = Engine::EulerToQuat({20.0f, 10.0f, 0.0f});
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(t->rotation(), expected)), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);

    // The same pose as before with a real field of view, so only the lens has to change, from 50
    // to 35.
    zoom->SetZoom(ZoomData({4.0f, 0.0f, -6.0f}, {20.0f, 10.0f, 0.0f}, 35.0f), 0.25f);
    app.RunFrames(FramesOf(0.25f) + 1);
    EXPECT_NEAR(camera->fieldOfView, 35.0f, 1e-4f);
}

TEST_F(ZoomableManagerTest, ZoomRoutineEndsWithTheMoveAndInstantZoomRestoresTheStartExactly) {
    BootTurned();
    const glm::vec3 startPosition = camera->GetTransform()->position();
    const glm::quat startRotation = camera->GetTransform()->rotation();
    host->Start(zoom->Zoom(ZoomData({-3.0f, 5.0f, -2.0f}, {45.0f, 90.0f, 10.0f}, 20.0f), 1.0f));
    EXPECT_NEAR(RunUntilDone(), FramesOf(1.0f), 1);
    EXPECT_NEAR(camera->GetTransform()->position().y, 5.0f, 1e-4f);

    // No frame is run afterwards: the camera is back at its start by the time the call returns.
    zoom->InstantZoom();
    EXPECT_NEAR(glm::length(camera->GetTransform()->position() - startPosition), 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(camera->GetTransform()->rotation(), startRotation)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50.0f);
}

TEST_F(ZoomableManagerTest, WithoutAMainCameraZoomsAreErrorsAndNothingMoves) {
    app.Scenes().Register("Main", [](Engine::Scene&) { Engine::Entity::Create("Empty"); });
    // Registered by hand because the fixture's Boot, which would place a main camera, is not used.
    // The manager is still created without one.
    Marlow::Trellis::Zoomable::RegisterZoomableStartup(app);
    app.Boot("Main");
    ZoomableManager* manager = ZoomableManager::Instance();
    ASSERT_NE(manager, nullptr);
    // The failed call returns a sequence that is not active, so a caller can query the result
    // without handling an error first.
    EXPECT_FALSE(manager->SetZoom(ZoomData({1, 1, 1}, {0, 0, 0}, 0), 1.0f).IsActive());
    manager->InstantZoom();
    // One error for each of the two calls.
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "there is no main camera"), 2);
}

}  // namespace
