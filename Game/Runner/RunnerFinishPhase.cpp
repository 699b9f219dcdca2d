/*
 * Keeps the finish phase going by waiting Pause seconds in its entry routine.
 */
#include "Game/Runner/RunnerFinishPhase.h"

Engine::Routine RunnerFinishPhase::OnEnter() { co_await Engine::WaitForSeconds(Pause); }
