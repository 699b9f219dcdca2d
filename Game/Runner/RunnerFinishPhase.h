#pragma once
// RunnerFinishPhase: the pause after the finish line, while the finish banner (a phase component of
// this phase) is up; it completes itself after Pause seconds and the next level follows.
#include "Trellis/Levels/LevelPhase.h"

class RunnerFinishPhase : public Marlow::Trellis::Levels::LevelPhase {
public:
    float Pause = 2.0f;

    RunnerFinishPhase() { IsAutoCompletePhase = true; }

protected:
    Engine::Routine OnEnter() override;
};
