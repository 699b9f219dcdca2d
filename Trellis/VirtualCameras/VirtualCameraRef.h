#pragma once
// VirtualCameraRef: a field naming the camera to switch to by its address.
// JSON: {"CameraAddress": "Data/Cameras/Close"} (the path of a ResourceableAddressObject asset).
#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::Trellis::VirtualCameras {

class VirtualCameraRef {
public:
    Engine::Ref<Plinth::ResourceableAssets::ResourceableAddressObject> CameraAddress;

    // Leaves only the camera with this address enabled (VirtualCameraManager::TurnOnCamera). Without a
    // manager it logs an error and changes nothing.
    void TurnOn() const;

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::Trellis::VirtualCameras
