// The two runner phases in the level flow: set-up resets the run, play enables the course and starts
// it, and one finish completes the play phase once, level after level.
#include "Trellis/Runner/FinishLine.h"
#include "Trellis/Runner/InteractableObject.h"
#include "Trellis/Runner/InteractableObjectsController.h"
#include "Trellis/Runner/PlayRunnerPhase.h"
#include "Trellis/Runner/RunnerController.h"
#include "Trellis/Runner/SetupRunnerPhase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/trellis-levels/LevelFlowFixture.h"

namespace {

using namespace LevelFlowTesting;
using namespace Marlow::Trellis::Runner;

constexpr int PlayerLayer = 9;

class RunnerPhasesTest : public LevelFlowFixture {
protected:
    // The course and the runner, made before the controller, so the blackboard's populator finds them.
    void BuildRunnerLevel() {
        {
            Engine::ConstructionScope scope;
            auto* runner = Engine::Entity::Create("Runner");
            runner->SetLayer(PlayerLayer);
            runnerController = runner->AddComponent<RunnerController>();
            runner->AddComponent<Engine::SphereCollider>()->radius = 0.4f;
            runnerTransform = runner->GetTransform();

            auto* course = Engine::Entity::Create("Course");
            courseObjects = course->AddComponent<InteractableObjectsController>();
            atStart = Engine::Entity::Create("At Start", course->GetTransform())->AddComponent<InteractableObject>();
            later = Engine::Entity::Create("Later", course->GetTransform())->AddComponent<InteractableObject>();
            later->EnableOnStart = false;
            auto* finish = Engine::Entity::Create("Finish", course->GetTransform());
            finish->GetTransform()->localPosition = {0.0f, 0.0f, 20.0f};
            auto* box = finish->AddComponent<Engine::BoxCollider>();
            box->isTrigger = true;
            finish->AddComponent<InteractableObject>()->Player = 1 << PlayerLayer;
            finish->AddComponent<FinishLine>();
        }
        runnerController->OnReset.AddListener([this] { ++resets; });
        runnerController->OnStartRun.AddListener([this] { ++starts; });
        Build([&] {
            setup = AddPhase<SetupRunnerPhase>("Setup");
            play = AddPhase<PlayRunnerPhase>("Play");
            after = AddPhase<Phase<1>>("After");
        });
    }

    void RunTo(float z, int frames = 3) {
        runnerTransform->localPosition = {0.0f, 0.0f, z};
        for (int i = 0; i < frames; ++i) app->Step();
    }

    RunnerController* runnerController = nullptr;
    Engine::Transform* runnerTransform = nullptr;
    InteractableObjectsController* courseObjects = nullptr;
    InteractableObject* atStart = nullptr;
    InteractableObject* later = nullptr;
    SetupRunnerPhase* setup = nullptr;
    PlayRunnerPhase* play = nullptr;
    RecordingPhase* after = nullptr;
    int resets = 0;
    int starts = 0;
};

TEST_F(RunnerPhasesTest, SetupResetsAndPlayStartsTheRunWithTheCourseEnabled) {
    BuildRunnerLevel();
    RunTo(0.0f);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(controller->GetCurrentPhase(), play);
    EXPECT_TRUE(atStart->IsObjectEnabled());
    EXPECT_FALSE(later->IsObjectEnabled());
}

TEST_F(RunnerPhasesTest, OneFinishCompletesThePlayPhaseOnce) {
    BuildRunnerLevel();
    RunTo(0.0f);
    RunTo(20.0f);
    EXPECT_EQ(controller->GetCurrentPhase(), after);
    EXPECT_TRUE(Journaled("After:enter"));

    // A second report of the finish (another finish line, say) does not complete the next phase.
    runnerController->FinishRun();
    RunTo(20.0f);
    EXPECT_EQ(controller->GetCurrentPhase(), after);
    EXPECT_FALSE(Journaled("After:exit"));
}

TEST_F(RunnerPhasesTest, TheNextLevelResetsAndFinishesAgain) {
    BuildRunnerLevel();
    RunTo(0.0f);
    RunTo(20.0f);
    ASSERT_EQ(controller->GetCurrentPhase(), after);
    controller->CompletePhase();  // the level ends; the next one is set up
    RunTo(0.0f);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(starts, 2);
    ASSERT_EQ(controller->GetCurrentPhase(), play);
    // The course of this scene is not rebuilt, so its finish line has been crossed already; the phase
    // still listens for the finish however it is reported.
    runnerController->FinishRun();
    RunTo(0.0f);
    EXPECT_EQ(controller->GetCurrentPhase(), after);
}

TEST_F(RunnerPhasesTest, WithoutARunnerControllerThePhasesSayWhatIsMissing) {
    Engine::LogCapture capture;
    Build([&] {
        AddPhase<SetupRunnerPhase>("Setup");
        play = AddPhase<PlayRunnerPhase>("Play");
    });
    for (int i = 0; i < 3; ++i) app->Step();
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "SetupRunnerPhase found no RunnerController"), 1);
    EXPECT_EQ(capture.CountContaining(Engine::LogLevel::Error, "PlayRunnerPhase found no RunnerController"), 1);
    EXPECT_EQ(controller->GetCurrentPhase(), play);
}

}  // namespace
