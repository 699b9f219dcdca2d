/*
 * Moves one camera, found in Awake, to a given pose either over time or at once. Awake also
 * records the camera's starting pose, which the overloads without a pose use as their target.
 * SetZoom builds the tween sequence and Zoom awaits it, while InstantZoom writes the same values
 * directly. Each path first goes through RequireCamera, because the camera may be missing or
 * already destroyed.
 */
#include "Trellis/Zoomable/ZoomableManager.h"

#include <cmath>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Marlow::Trellis::Zoomable {

namespace {

// Brings an angle into 0 up to but not including 360. fmod keeps the sign of its input, so -30
// stays -30 and becomes 330 after the add, while 725 becomes 5.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    // fmod of a tiny negative angle gives 360 after the add; keep the range half-open.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The engine's main camera. At start-up the first scene is built but not yet awake, so its cameras are
// not registered yet: then the first enabled camera tagged "MainCamera" of the active scene.
Engine::Camera* FindMainCamera() {
    if (Engine::Camera* main = Engine::Camera::main()) return main;
    Engine::Scene* scene = Engine::Application::Current().Scenes().GetActiveScene();
    if (!scene) return nullptr;
    Engine::Camera* found = nullptr;
    scene->Walk(
        [&](Engine::Entity* e) {
            // Once a camera is found, later calls return here, so the first match in walk order
            // wins.
            if (found || e->IsDestroyRequested()) return false;
            if (e->CompareTag("MainCamera"))
                if (auto* camera = e->GetComponent<Engine::Camera>(); camera && camera->IsEnabled()) found = camera;
            return found == nullptr;
        },
        false);
    return found;
}

}  // namespace

ZoomableManager* ZoomableManager::CreateZoomableManagerIfDoesntExist() { return CreateIfDoesntExist(false); }

void ZoomableManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate instance leaves its camera unset and records no pose.
    if (!IsSingletonInstance()) return;
    mainCamera.Reset(FindMainCamera());
    if (Engine::Camera* camera = mainCamera.Get()) {
        const Engine::Transform* t = camera->GetTransform();
        const glm::vec3 euler = t->eulerAngles();
        originalZoomData = ZoomData(t->position(), {Wrap360(euler.x), Wrap360(euler.y), Wrap360(euler.z)},
                                    camera->fieldOfView);
    }
}

// Looks the camera up again on each call and logs the failed operation by name, so callers just
// return on null.
Engine::Camera* ZoomableManager::RequireCamera(const char* operation) {
    Engine::Camera* camera = mainCamera.Get();
    if (!camera)
        Engine::Log::Error(std::string("ZoomableManager.") + operation +
                               ": there is no main camera (a camera tagged \"MainCamera\" when the manager was made).",
                           this);
    return camera;
}

Engine::Sequence ZoomableManager::SetZoom(const ZoomData& zoomData, float zoomAnimationDuration) {
    Engine::Camera* camera = RequireCamera("SetZoom");
    if (!camera) return {};
    Engine::Transform* t = camera->GetTransform();
    Engine::Sequence sequence = Engine::Tweens::Sequence();
    // Append places the move in the sequence, and each Join runs alongside it, so all parts share
    // one duration.
    sequence.Append(Engine::Tweens::Move(t, zoomData.Position, zoomAnimationDuration))
        .Join(Engine::Tweens::Rotate(t, zoomData.Rotation, zoomAnimationDuration));
    if (zoomData.FieldOfView > 0.0f) {
        // The tween outlives this call, so its callbacks hold a Ref and test it on each use. A raw
        // pointer would dangle if the camera were destroyed in the middle of a zoom.
        const Engine::Ref<Engine::Camera> ref(camera);
        sequence.Join(Engine::Tweens::To([ref] { return ref ? ref->fieldOfView : 0.0f; },
                                         [ref](float v) {
                                             if (ref) ref->fieldOfView = v;
                                         },
                                         zoomData.FieldOfView, zoomAnimationDuration)
                          .SetTarget(camera));
    }
    sequence.SetTarget(camera);
    return sequence;
}

// The pose is taken by value because a coroutine can outlive its caller's arguments; a reference
// could dangle after the first suspension.
Engine::Routine ZoomableManager::Zoom(ZoomData zoomData, float zoomAnimationDuration) {
    co_await SetZoom(zoomData, zoomAnimationDuration);
}

// Does not touch a sequence that is still running, which would go on writing over this pose.
void ZoomableManager::InstantZoom(const ZoomData& zoomData) {
    Engine::Camera* camera = RequireCamera("InstantZoom");
    if (!camera) return;
    Engine::Transform* t = camera->GetTransform();
    t->SetPosition(zoomData.Position);
    t->SetEulerAngles(zoomData.Rotation);
    if (zoomData.FieldOfView > 0.0f) camera->fieldOfView = zoomData.FieldOfView;
}

}  // namespace Marlow::Trellis::Zoomable
