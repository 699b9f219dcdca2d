#pragma once
// Light: a light of a sub-scene, switched on and off with SetEnabled. The 2.5D renderer draws
// sprites unlit, so lights are state that scenes and effects read; they do not change pixels.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;  // degrees
    int cullingMask = ~0;
};

}  // namespace Engine
