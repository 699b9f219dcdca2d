#pragma once
// VirtualCameraManager: switches the live virtual camera by address. It is a persistent singleton made
// at start-up (RegisterVirtualCameraStartup) unless the first scene holds one.
//
// When it is created it collects the candidate cameras of the active scene once (GetCandidateCameras)
// and disables each one's system camera; the list is not refreshed when scenes change (cameras
// destroyed since are skipped). TurnOnCamera(address) then enables exactly the cameras with that
// address and disables the others; the brain blends to the one left enabled with its default blend.
//
//   VirtualCameraManager::Instance()->TurnOnCamera(closeUpAddress);
#include <vector>

#include "engine/core/Ref.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"
#include "Plinth/SingletonBehaviour.h"
#include "Trellis/VirtualCameras/VirtualCamera.h"

namespace Marlow::Trellis::VirtualCameras {

class VirtualCameraManager : public Plinth::SingletonBehaviour<VirtualCameraManager> {
public:
    // In list order: enabled when its address is this object, disabled otherwise. An address no camera
    // carries leaves every collected camera disabled.
    void TurnOnCamera(const Plinth::ResourceableAssets::ResourceableAddressObject* address);
    void TurnOnCamera(VirtualCamera* camera);

    // Every VirtualCamera of the active scene, inactive entities included, that has a system camera
    // which is not nested in another camera's rig, each once. Two with one address are reported with
    // an error beginning "!!!"; the list is returned unchanged all the same.
    static std::vector<VirtualCamera*> GetCandidateCameras();

    // The cameras collected at creation that are still alive.
    std::vector<VirtualCamera*> AllCameras() const;

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<VirtualCamera>> allCameras;
};

}  // namespace Marlow::Trellis::VirtualCameras
