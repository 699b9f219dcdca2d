#pragma once
// VirtualCamera: names a virtual camera of the camera system by an address asset, so the framework can
// switch cameras by address (VirtualCameraManager::TurnOnCamera) instead of by scene reference.
// It sits beside an Engine::VirtualCamera on the same entity; `Address` is compared by identity (one
// loaded instance per asset path).
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCamera.h"
#include "Plinth/ResourceableAssets/ResourceableAddressObject.h"

namespace Marlow::Trellis::VirtualCameras {

class VirtualCamera : public Engine::Component {
public:
    Engine::Ref<Plinth::ResourceableAssets::ResourceableAddressObject> Address;

    // The camera system's virtual camera on this entity, looked up on first use and kept; null when the
    // entity has none. (The property of that name: C++ cannot name a member after its class.)
    Engine::VirtualCamera* SystemCamera();

    // Two cameras are equal when both exist and their addresses are the same object; a camera hashes
    // as its address.
    struct EqualityComparer {
        bool operator()(const VirtualCamera* a, const VirtualCamera* b) const;
        std::size_t operator()(const VirtualCamera* camera) const;
    };

private:
    Engine::Ref<Engine::VirtualCamera> virtualCamera;
};

}  // namespace Marlow::Trellis::VirtualCameras
