/*
 * Finds the system camera beside this component and lets hash containers treat cameras with the
 * same address object as one.
 */
#include "Trellis/VirtualCameras/VirtualCamera.h"

#include <functional>

namespace Marlow::Trellis::VirtualCameras {

Engine::VirtualCamera* VirtualCamera::SystemCamera() {
    if (!virtualCamera) virtualCamera.Reset(GetComponent<Engine::VirtualCamera>());
    return virtualCamera.Get();
}

bool VirtualCamera::EqualityComparer::operator()(const VirtualCamera* a, const VirtualCamera* b) const {
    // A null camera equals nothing, not even another null, but two cameras without an address are
    // equal.
    if (!a || !b) return false;
    return a->Address.Get() == b->Address.Get();
}

std::size_t VirtualCamera::EqualityComparer::operator()(const VirtualCamera* camera) const {
    const void* address = camera ? camera->Address.Get() : nullptr;
    return std::hash<const void*>()(address);
}

}  // namespace Marlow::Trellis::VirtualCameras
