// The test scene's girl: her own camera films her, and only her, above the board's share of the screen.
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "Game/Girl/GirlTestScene.h"
#include "Game/Tiles/BoardTestScene.h"
#include "tests/game-girl/GirlFixture.h"

namespace {

using GirlTestSceneTest = GirlFixture;

TEST_F(GirlTestSceneTest, HerCameraFilmsHerFaceAndNotTheBoard) {
    GirlController* girl = AddGirlToTestScene(*app->Scenes().GetActiveScene());
    ASSERT_NE(girl, nullptr);
    app->Step();
    Engine::Camera* camera = nullptr;
    for (Engine::Camera* c : Engine::Camera::allCameras())
        if (c->GetName() == "Girl Camera") camera = c;
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->rect.y, BoardTestCameraHeight);

    auto inView = [&](const glm::vec3& world) {
        const glm::vec3 v = camera->WorldToViewportPoint(world);
        return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1;
    };
    for (const char* feature : {"Rig/HeadPivot/EyesBase", "Rig/HeadPivot/LipsBase"}) {
        // Frame-centred layers: the face's features are near the frame's centre, above it by up to 1.2 units.
        const glm::vec3 centre = Child(girl, feature)->GetTransform()->position();
        EXPECT_TRUE(inView(centre + glm::vec3(0, 1.0f, 0))) << feature;
    }
    EXPECT_FALSE(inView({0, 0, 0})) << "the board is in her picture";
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0);
}

}  // namespace
