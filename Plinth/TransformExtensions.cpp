/*
 * Queues the entity of every direct child for destruction, working from a copied pointer list so
 * that the walk over the children is finished before the first Destroy call.
 */
#include "Plinth/TransformExtensions.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"

namespace Marlow::Plinth::TransformExtensions {

void DestroyChildren(Engine::Transform* transform) {
    if (!transform) throw Engine::ArgumentError("transform");
    std::vector<Engine::Entity*> children;
    for (const auto& child : transform->GetEntity()->Children()) children.push_back(child.get());
    for (Engine::Entity* child : children) Engine::Object::Destroy(child);
}

}  // namespace Marlow::Plinth::TransformExtensions
