#pragma once
// RunnerCourse: what a runner level is built of, and the builder of one level's course.
//
//   Course (InteractableObjectsController, LevelEndDestroyable)
//     Path      PathController laying "Runner/PathTile" pieces and the "Runner/PathFinish" piece last
//     Hazard    trigger box, InteractableObject + Hazard, a thorn ball picture
//     Power-Up  trigger box, InteractableObject + PowerUp + AnimatedInteractableObject, a bobbing star
//
// Pieces are TileSize long and PathWidth wide, centred on their place, their top at y = 0. Pictures
// stand upright facing the camera behind the runner; the ground lies in one-unit strips, so a strip
// passing under the camera is the only part the near plane drops.
#include "engine/core/Transform.h"

class RunnerLevel;

namespace Marlow::Trellis::Runner {
class InteractableObjectsController;
}

namespace RunnerCourse {

inline constexpr float TileSize = 4.0f;
inline constexpr float PathWidth = 4.0f;
// Layers: the ground the runner's sphere cast looks for, the runner's body, and its fading shield.
inline constexpr int PathLayer = 11;
inline constexpr int PlayerLayer = 12;
inline constexpr int FaderLayer = 13;
inline constexpr const char* PathTileTemplate = "Runner/PathTile";
inline constexpr const char* PathFinishTemplate = "Runner/PathFinish";

// Registers the two path pieces with the running application.
void RegisterTemplates();

// The level's course under `parent`; its objects wait to be enabled by the play phase.
Marlow::Trellis::Runner::InteractableObjectsController* Build(const RunnerLevel& level, Engine::Transform* parent);

}  // namespace RunnerCourse
