// The ready-made phase that loads the level's own scene additively.
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"
#include "Plinth/BB/StoredBehaviour.h"
#include "Trellis/Levels/LevelSceneLoadPhase.h"
#include "engine/core/SceneManager.h"

namespace LevelFlowTesting {
namespace {

// A type used by the level scene alone, so finding one on the blackboard proves that the scene's
// objects were stored.
class SalonProp : public Marlow::Plinth::BB::StoredBehaviour {};

class LevelSceneLoadPhaseTest : public LevelFlowFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the content root and the application. L0
        // is then rewritten with a scene before anything has loaded it.
        LevelFlowFixture::SetUp();
        WriteAsset("Data/Levels/L0", R"({"type": "TestLevel", "LevelScene": {"SceneName": "Salon"}})");
        app->Scenes().Register("Main", [](Engine::Scene&) {});
        app->Scenes().Register("Salon", [](Engine::Scene&) { Engine::Entity::Create("Prop")->AddComponent<SalonProp>(); });
        // With Main loaded, the scene count is 1 without a level scene and 2 with it.
        app->Scenes().LoadScene("Main");
        Build([&] {
            AddPhase<LevelSceneLoadPhase>("Load");
            play = AddPhase<Phase<1>>("Play");
        });
    }
    Phase<1>* play = nullptr;
};

TEST_F(LevelSceneLoadPhaseTest, LoadsTheLevelSceneStoresItsObjectsAndMovesOn) {
    app->RunFrames(5);
    EXPECT_EQ(app->Scenes().sceneCount(), 2);
    EXPECT_NE(controller->Board().Get<SalonProp>(), nullptr);
    EXPECT_EQ(controller->GetCurrentPhase(), play) << "the phase completes itself once its entry has finished";

    controller->RestartLevel();  // the reset unloads the level scene; the phase loads it again
    // A count of 2 again, not 3, shows that the first copy of Salon was unloaded before the second
    // was loaded.
    app->RunFrames(5);
    EXPECT_EQ(app->Scenes().sceneCount(), 2);
    EXPECT_NE(controller->Board().Get<SalonProp>(), nullptr);
    EXPECT_EQ(controller->GetCurrentPhase(), play);
}

TEST_F(LevelSceneLoadPhaseTest, LevelWithoutASceneStopsTheFlowInThePhase) {
    app->RunFrames(5);
    Engine::LogCapture capture;
    // Level index 1 comes from the fixture's own content, which gives it no LevelScene.
    Level* second = LevelFlowSettings::GlobalInstance()->GetLevelSeries()->GetLevel(1);
    controller->LoadLevel(second, false);
    app->RunFrames(5);
    // The first check allows one such message for whatever level; the second requires that message
    // to name this level.
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "is null. Stopping flow control."), 1);
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error,
                            "Level scene for level " + second->GetName() + " is null. Stopping flow control."),
              1);
    // The phase never completes, so the flow does not reach Play, however many frames run.
    EXPECT_NE(controller->GetCurrentPhase(), play);
    EXPECT_EQ(app->Scenes().sceneCount(), 1) << "the reset unloaded the previous level's scene";
}

}  // namespace
}  // namespace LevelFlowTesting
