#pragma once
// LevelSceneLoadPhase: loads the current level's own scene (Level::LevelScene) additively and puts the
// scene's stored objects on the level's blackboard. At a level reset it unloads the most recently loaded
// scene when more than one is loaded.
//
// A level without a scene name logs an error and the flow stays in this phase. When its entry has
// finished it completes itself (see OnEnter).
#include "Trellis/Levels/LevelPhase.h"

namespace Marlow::Trellis::Levels {

class LevelSceneLoadPhase : public LevelPhase {
public:
    void OnLevelReset() override;

protected:
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

private:
    Engine::Routine CompleteAfterEntryRoutine();
};

}  // namespace Marlow::Trellis::Levels
