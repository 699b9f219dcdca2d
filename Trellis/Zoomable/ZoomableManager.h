#pragma once
// ZoomableManager: moves the engine's main camera between poses directly, without the virtual-camera
// system. A non-persistent singleton made at start-up (RegisterZoomableStartup), so it lives with the
// first scene. When it is created it takes the main camera and remembers its pose (Euler angles brought
// into 0..360), so that any zoom can be undone with the overloads that take no pose.
//
// A zoom is one tween sequence whose parts run together: position, rotation (the shortest way) and, only
// when the pose's field of view is above 0, the field of view; the tweening library's default ease.
// Nothing stops a zoom still running: two overlapping zooms both drive the camera until each ends.
// The main camera is taken when the manager is made; at start-up that is the first scene's camera tagged
// "MainCamera", found before the scene wakes. A camera that carries an automatic CameraBrain is moved
// by its brain every frame, over any zoom.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"
#include "Plinth/SingletonBehaviour.h"
#include "Trellis/Zoomable/ZoomData.h"

namespace Marlow::Trellis::Zoomable {

class ZoomableManager : public Plinth::SingletonBehaviour<ZoomableManager> {
public:
    // The manager, made (not persistent) when there is none.
    static ZoomableManager* CreateZoomableManagerIfDoesntExist();

    // Starts the move; the sequence plays at once. Without a main camera: an error and an inert handle.
    Engine::Sequence SetZoom(const ZoomData& zoomData, float zoomAnimationDuration);
    Engine::Sequence ZoomTween(const ZoomData& zoomData, float duration) { return SetZoom(zoomData, duration); }
    Engine::Sequence ZoomTween(float duration) { return SetZoom(originalZoomData, duration); }

    // Routines that end when the move ends.
    Engine::Routine Zoom(ZoomData zoomData, float zoomAnimationDuration);
    Engine::Routine Zoom(float duration) { return Zoom(originalZoomData, duration); }

    void InstantZoom(const ZoomData& zoomData);
    void InstantZoom() { InstantZoom(originalZoomData); }

    const ZoomData& OriginalZoomData() const { return originalZoomData; }
    Engine::Camera* MainCamera() const { return mainCamera.Get(); }

protected:
    void Awake() override;

private:
    Engine::Camera* RequireCamera(const char* operation);

    Engine::Ref<Engine::Camera> mainCamera;
    ZoomData originalZoomData;
};

}  // namespace Marlow::Trellis::Zoomable
