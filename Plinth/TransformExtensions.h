#pragma once
// Transform helpers.
#include "engine/core/Transform.h"

namespace Marlow::Plinth::TransformExtensions {

// Destroys the entity of every direct child at the end of the frame.
void DestroyChildren(Engine::Transform* transform);

}  // namespace Marlow::Plinth::TransformExtensions
