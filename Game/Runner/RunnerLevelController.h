#pragma once
// RunnerLevelController: the level flow of the runner scene. It plays the runner's own series (Series,
// "Data/Runner/Series") round and round, building each level's course (RunnerCourse) under the
// PhaseSubjectHolder when the level is set up. The runner is a side scene: it reads and saves none of
// the game's progress, so playing it never moves the game's levels on.
#include "Game/Inventory/GleamInventory.h"
#include "Game/Runner/RunnerLevel.h"
#include "Trellis/Levels/LevelController.h"
#include "Trellis/Levels/LevelSeries.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace Marlow::Trellis::Runner {
class InteractableObjectsController;
}

class RunnerLevelController
    : public Marlow::Trellis::Levels::LevelController<RunnerLevelController, RunnerLevel, GleamInventory> {
public:
    Engine::Ref<Marlow::Trellis::Levels::LevelSeries> Series;

    // Raised after each level's course is built, with the level's index in the series.
    Engine::Event<int> OnLevelSetUp;

    // The next level of the runner's series; nothing is saved.
    void CompleteLevel(bool checkSpecial) override;

protected:
    void Start() override;
    void OnSetupLevel() override;
    void OnNoPlayableLevel() override;

private:
    Engine::Ref<Engine::Entity> course;
};
