// The phases' transition lists from the shipped content: the tally's camera blends and the flash that
// opens each level.
#include "tests/game/GameFixture.h"

#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/VirtualCamera.h"
#include "Game/Cameras/CamerasManager.h"
#include "Game/Phases/GameStartedPhase.h"
#include "Game/Scenes/MainScene.h"
#include "Trellis/UI/Flash/FlashEffect.h"

namespace {

// Finds the brain through the name of the camera's entity, and gives null when no camera has that
// name, so callers check it before use.
Engine::CameraBrain* BrainOf(const char* cameraName) {
    for (Engine::Camera* camera : Engine::Camera::allCameras())
        if (camera->GetEntity()->GetName() == cameraName) return camera->GetComponent<Engine::CameraBrain>();
    return nullptr;
}

// How far the rendered camera still is from the virtual camera's own position; near zero once a
// blend into that camera is complete. Only position is compared, not rotation.
float Distance(const Engine::CameraBrain* brain, const Engine::VirtualCamera* camera) {
    return glm::length(brain->OutputCamera()->GetTransform()->position() - camera->State().position);
}

TEST_F(GameFixture, TheTallyBlendsBothCamerasIntoItsFramingBeforeItsScreenComesIn) {
    Engine::LogCapture log;
    Engine::CameraBrain* board = BrainOf(BoardCameraName);
    Engine::CameraBrain* girl = BrainOf(GirlCameraName);
    ASSERT_TRUE(board && girl);
    EXPECT_EQ(Engine::Camera::main(), board->OutputCamera()) << "the board's camera is the main camera";
    CamerasManager& cameras = *CamerasManager::Instance();

    ASSERT_TRUE(ClearBoard());
    // Waits for the tally to become the current phase, which happens before InPhase accepts it.
    // The loop below runs in that gap, while the transition into the tally is still blending the
    // cameras.
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<TallyPhase*>(Controller().GetCurrentPhase()) != nullptr; }));
    int frames = 0;
    bool sawBlend = false;
    while (!InPhase<TallyPhase>() && frames < 120) {
        EXPECT_FALSE(Tally().Canvas->IsEnabled()) << "the tally screen waits for the cameras, frame " << frames;
        // Has to be true for both brains in the same frame, so two blends run one after the other
        // would not count.
        sawBlend = sawBlend || (board->IsBlending() && girl->IsBlending());
        app->Step();
        ++frames;
    }
    ASSERT_TRUE(InPhase<TallyPhase>());
    EXPECT_TRUE(sawBlend);
    // 0.3 s is 18 frames at 60 to the second; the tolerance accepts 17 to 23.
    EXPECT_NEAR(frames, 20, 3) << "a blend of 0.3 s";
    EXPECT_LT(Distance(board, cameras.GameTallyCamera.Get()), 1e-3f);
    EXPECT_LT(Distance(girl, cameras.GirlTallyCamera.Get()), 1e-3f);
    EXPECT_TRUE(Tally().Canvas->IsEnabled());

    // The scene's priorities are in force again and agree: nothing blends back.
    EXPECT_EQ(board->updateMethod, Engine::BrainUpdateMethod::LateUpdate);
    EXPECT_EQ(girl->updateMethod, Engine::BrainUpdateMethod::LateUpdate);
    EXPECT_EQ(cameras.GameTallyCamera->priority, CamerasManager::LivePriority);
    EXPECT_EQ(cameras.GameZoomedCamera->priority, CamerasManager::IdlePriority);
    // Gives the brains two more frames to choose by priority, so a wrong priority would show up
    // below as another active camera or a new blend.
    app->RunFrames(2);
    EXPECT_EQ(board->ActiveVirtualCamera(), cameras.GameTallyCamera.Get());
    EXPECT_EQ(girl->ActiveVirtualCamera(), cameras.GirlTallyCamera.Get());
    EXPECT_FALSE(board->IsBlending());
    EXPECT_FALSE(girl->IsBlending());
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries().back().message);
}

TEST_F(GameFixture, EachLevelOpensUnderTheLevelStartFlash) {
    auto* flash = Marlow::Trellis::UI::FlashEffect::Instance();
    ASSERT_NE(flash, nullptr);
    ASSERT_TRUE(ClearBoard());
    ASSERT_TRUE(RunUntil([&] { return InPhase<TallyPhase>(); }));
    app->RunFrames(30);
    PressNextLevel();
    // The cast catches the opening phase as soon as it is current, while the flash is still fading
    // in; waiting for play would miss that.
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<GameStartedPhase*>(Controller().GetCurrentPhase()) != nullptr; }));
    EXPECT_TRUE(flash->IsFlashingIn()) << "the new level waits under the flash";
    EXPECT_EQ(Controller().GetCurrentGlobalLevelIndex(), 1);
    int frames = 0;
    while (!InPhase<PlayPhase>() && frames < 60) {
        app->Step();
        ++frames;
    }
    // 0.1 s is 6 frames; 5 to 9 are accepted.
    EXPECT_NEAR(frames, 7, 2) << "0.1 s to cover";
    EXPECT_TRUE(flash->IsFlashing()) << "its hold and fade-out run on into play";
    // Red tells the colours apart: 0xFB / 255 is about 0.984 against 1.0 for white, a gap well
    // above the tolerance of 0.001.
    const Engine::Color cover = flash->flashEffectImage->color;
    EXPECT_NEAR(cover.r, 0xFB / 255.0f, 1e-3f) << "the level-start colour, not the tally's white";
    EXPECT_NEAR(cover.g, 0xE1 / 255.0f, 1e-3f);
    EXPECT_NEAR(cover.b, 0xEC / 255.0f, 1e-3f);
    app->RunFrames(40);
    EXPECT_FALSE(flash->IsFlashing());
    EXPECT_FALSE(flash->canvas->IsEnabled());
}

}  // namespace
