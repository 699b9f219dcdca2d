#include "Game/Runner/RunnerLevelController.h"

#include "Game/Runner/RunnerCourse.h"
#include "Trellis/Runner/InteractableObjectsController.h"
#include "engine/core/Log.h"

void RunnerLevelController::Start() {
    if (!IsSingletonInstance()) return;
    Marlow::Trellis::Levels::LevelSeries* series = Series.Get();
    if (!series || series->LevelCount() == 0) {
        Engine::Log::Error("The runner has no level to play: its series is missing or has no level that loaded.", this);
        return;
    }
    // The game's flow settings name the game's series; this scene plays its own.
    OverrideLevelSeries(series);
    SetupLevel(0);
}

void RunnerLevelController::CompleteLevel(bool) {
    Marlow::Trellis::Levels::LevelSeries* series = Series.Get();
    if (!series) return;
    SetupLevel(series->GetGlobalNextLevelIndex(GetCurrentGlobalLevelIndex()));
}

void RunnerLevelController::OnSetupLevel() {
    // The last course goes at the end of the frame; until then it must not meet the runner back at the start.
    if (Engine::Entity* old = course.Get()) old->SetActive(false);
    RunnerLevel* level = blackboard->Get<RunnerLevel>();
    Engine::Entity* holder = PhaseSubjectHolder.Get();
    if (!level || !holder) {
        Engine::Log::Error(std::string("The runner level cannot be built: ") +
                               (!level ? "there is no RunnerLevel on the blackboard." : "there is no PhaseSubjectHolder."),
                           this);
        return;
    }
    Marlow::Trellis::Runner::InteractableObjectsController* objects = RunnerCourse::Build(*level, holder->GetTransform());
    course.Reset(objects->GetEntity());
    blackboard->Add(objects);
    OnLevelSetUp.Invoke(GetCurrentGlobalLevelIndex());
}

void RunnerLevelController::OnNoPlayableLevel() {
    Engine::Log::Error("No runner level can be played.", this);
}
