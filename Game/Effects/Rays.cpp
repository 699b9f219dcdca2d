/*
 * Turns two images by equal and opposite steps scaled by frame time: at Speed 10, a 0.02 s frame
 * gives 0.2 degrees.
 */
#include "Game/Effects/Rays.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

// Multiplying on the right turns the image about its own z axis, even when it is tilted.
void RotateAboutLocalZ(Engine::Transform* transform, float degrees) {
    transform->localRotation = transform->localRotation * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
}

}  // namespace

void Rays::Update() {
    const char* missing = !Ray1 ? "Ray1" : (!Ray2 ? "Ray2" : nullptr);
    if (missing) {
        // Has to come before the throw, which leaves the method; otherwise the error would return
        // every frame.
        SetEnabled(false);
        throw Engine::MissingReferenceError("'" + GetName() + "' has no " + missing + " image to spin; it stops.");
    }
    const float step = Speed * Engine::Time::deltaTime();
    RotateAboutLocalZ(Ray1->GetTransform(), step);
    RotateAboutLocalZ(Ray2->GetTransform(), -step);
}
