/*
 * Lets loaded data pick a camera: Read fetches the address asset, and TurnOn passes it to the
 * manager, which does the switching.
 */
#include "Trellis/VirtualCameras/VirtualCameraRef.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Log.h"
#include "Trellis/VirtualCameras/VirtualCameraManager.h"

namespace Marlow::Trellis::VirtualCameras {

void VirtualCameraRef::TurnOn() const {
    VirtualCameraManager* manager = VirtualCameraManager::Instance();
    if (!manager) {
        Engine::Log::Error("Cannot turn on a virtual camera by address: there is no VirtualCameraManager (it is made at "
                           "start-up by RegisterVirtualCameraStartup).");
        return;
    }
    // An unset address goes through as null, which matches collected cameras that have no address.
    manager->TurnOnCamera(CameraAddress.Get());
}

void VirtualCameraRef::Read(const Engine::JsonReader& json) { json.GetAsset("CameraAddress", CameraAddress); }

}  // namespace Marlow::Trellis::VirtualCameras
