#pragma once
// GameStartedPhase: marks the start of a level in its phase list. It does nothing, so the scene marks
// it as an auto-completing phase.
#include "Trellis/Levels/LevelPhase.h"

class GameStartedPhase : public Marlow::Trellis::Levels::LevelPhase {
protected:
    Engine::Routine OnEnter() override { co_return; }
};
