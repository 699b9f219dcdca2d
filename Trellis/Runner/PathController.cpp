/*
 * Builds the path from template instances that become children of the controller. CreatePath
 * clears first, so calling it again replaces the path. ClearPath removes whatever children there
 * are, including ones that were not laid here.
 */
#include "Trellis/Runner/PathController.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Marlow::Trellis::Runner {

void PathController::OnEnable() { CreatePath(); }

void PathController::OnDisable() {
    // Pieces of a controller on its way out go with it.
    if (!IsDestroyRequested()) ClearPath();
}

void PathController::CreatePath() {
    ClearPath();
    // Checked after the clearing, so a missing template leaves no path rather than the old one.
    if (!PathTile || !PathFinish) {
        Engine::Log::Warning("PathController on '" + GetEntity()->GetName() + "' has no " +
                                 (!PathTile ? "PathTile" : "PathFinish") + " template; no path is laid.",
                             this);
        return;
    }
    Engine::Transform* transform = GetTransform();
    const glm::vec3 position = transform->position();
    const glm::quat rotation = transform->rotation();
    for (int i = 0; i < PathLength; ++i) {
        // With PathLength 10 and PathTileSize 4, tiles stand at z 0 to 32 and the finish at 36. A
        // length of zero or less lays nothing.
        const Engine::Ref<Engine::Template>& piece = i == PathLength - 1 ? PathFinish : PathTile;
        Engine::Entity* instance = Engine::Instantiate(piece, transform, false);
        if (!instance) continue;
        Engine::Transform* placed = instance->GetTransform();
        placed->SetRotation(rotation);
        // The controller's own z is not used, and its rotation turns each piece but not the
        // direction of the row.
        placed->SetPosition({position.x, position.y, PathTileSize * static_cast<float>(i)});
    }
}

void PathController::ClearPath() {
    Engine::Transform* transform = GetTransform();
    // Counting down keeps the remaining indices valid even if a child leaves the list at once.
    for (int i = transform->childCount() - 1; i >= 0; --i)
        if (Engine::Transform* child = transform->GetChild(i)) Engine::Object::Destroy(child->GetEntity());
}

}  // namespace Marlow::Trellis::Runner
