#pragma once
// EndGamePhase: marks the end of a level in its phase list. It does nothing, so the scene marks it as an
// auto-completing phase; once it completes, the level controller completes the level.
#include "Trellis/Levels/LevelPhase.h"

class EndGamePhase : public Marlow::Trellis::Levels::LevelPhase {
protected:
    Engine::Routine OnEnter() override { co_return; }
};
