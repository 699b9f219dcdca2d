#pragma once
// Rays: a decoration that spins two images in opposite directions about their local z axes, Ray1 by
// +Speed and Ray2 by -Speed degrees per second of game time.
//
// Both images must be set: a missing one disables the component and raises an error naming it (once,
// not every frame).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class Rays : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> Ray1;
    Engine::Ref<Engine::UI::Image> Ray2;
    float Speed = 10.0f;  // degrees per second

    void Update() override;
};
