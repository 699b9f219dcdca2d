#pragma once
// PhysicsRaycaster: optional, on a camera's entity. Every enabled camera passes pointer events on to
// the colliders it sees (its culling mask); this component narrows that to eventMask, and disabling it
// takes the camera out of pointer events.
#include "engine/core/Component.h"
#include "engine/physics/Layers.h"

namespace Engine {

class PhysicsRaycaster : public Component {
public:
    int eventMask = LayerMasks::Everything;
};

}  // namespace Engine
