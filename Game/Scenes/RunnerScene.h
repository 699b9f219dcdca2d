#pragma once
// The "Runner" scene (gleam --scene Runner): the runner level template at play. A girl runs down a
// meadow path on her own; dragging steers her around thorn balls; a star raises a shield that fades
// thorns away; the finish line ends the run, a banner shows the hits, and the next course follows.
//   Runner Level     RunnerLevelController over Data/Runner/Series; its phases in play order:
//     Setup          SetupRunnerPhase (the run back to its start)
//     Run            PlayRunnerPhase (the course enabled, the run started; done at the finish)
//     Finished       RunnerFinishPhase (the finish banner for a moment)
//   Runner           RunnerController, MouseDeltaInput, ConstantForwardMovement, RunnerShield,
//                    RunnerFeedback (sounds and haptics), a body collider on the player layer and a
//                    Shield child (Fader) on the fader layer
//   Course Holder    each level's course (RunnerCourse), rebuilt at every level set-up
//   Camera           perspective, following the runner (RunnerFollowCamera)
//   UI               hits, shield time, the finish banner
#include "engine/core/Scene.h"

inline constexpr const char* RunnerSceneName = "Runner";
// The runner's own levels, played round and round.
inline constexpr const char* RunnerSeriesPath = "Data/Runner/Series";

void BuildRunnerScene(Engine::Scene& scene);
