#pragma once
// PathController: lays the runner's straight path when enabled and clears it when disabled. The path is
// PathLength pieces one after another along z, PathTileSize apart from z = 0: PathTile pieces, the last
// one PathFinish (a path of length 1 is the finish alone). Pieces are children of the controller, at
// its position and rotation. Without both templates no path is laid (a warning says which is missing).
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Runner {

class PathController : public Engine::Component {
public:
    Engine::Ref<Engine::Template> PathTile;
    Engine::Ref<Engine::Template> PathFinish;
    float PathTileSize = 4.0f;
    int PathLength = 10;

    void CreatePath();
    // Destroys every child, last first; deferred while the game runs.
    void ClearPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Marlow::Trellis::Runner
