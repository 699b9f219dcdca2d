/*
 * Gathers the scene's switchable cameras once, in Awake, and then changes the live one by enabling
 * or disabling the system camera beside each. Both TurnOnCamera overloads end in the one that
 * takes an address, which walks the whole list. The list holds Refs, so an entry whose camera is
 * gone is skipped, not removed.
 */
#include "Trellis/VirtualCameras/VirtualCameraManager.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "Plinth/GeneralUtils.h"

namespace Marlow::Trellis::VirtualCameras {

namespace {

std::string AddressName(const VirtualCamera* camera) {
    const auto* address = camera->Address.Get();
    if (!address) return "no address";
    return address->AssetPath().empty() ? "'" + address->GetName() + "'" : "'" + address->AssetPath() + "'";
}

}  // namespace

void VirtualCameraManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate manager stops here; otherwise it would disable the camera the real instance has
    // turned on.
    if (!IsSingletonInstance()) return;
    allCameras.clear();
    for (VirtualCamera* camera : GetCandidateCameras()) {
        allCameras.emplace_back(camera);
        if (Engine::VirtualCamera* system = camera->SystemCamera()) system->SetEnabled(false);
    }
}

std::vector<VirtualCamera*> VirtualCameraManager::GetCandidateCameras() {
    std::vector<VirtualCamera*> kept;
    for (VirtualCamera* camera : Plinth::GeneralUtils::FindObjectsOfTypeAll<VirtualCamera>()) {
        Engine::VirtualCamera* system = camera->SystemCamera();
        if (!system) {
            Engine::Log::Warning("The VirtualCamera on '" + camera->GetEntity()->GetName() +
                                     "' has no virtual camera of the camera system beside it; it cannot be switched.",
                                 camera);
            continue;
        }
        if (system->ParentCamera()) continue;  // left to its rig
        // Guards against the same component being found twice, which is separate from the address
        // check below.
        if (std::find(kept.begin(), kept.end(), camera) == kept.end()) kept.push_back(camera);
    }
    // The comparer serves as both hash and equality, so an insert fails when an earlier camera has
    // the same address object, and `at` then points to that earlier camera. With three sharing one
    // address, the first is named in both errors. Cameras without an address count as sharing one.
    std::unordered_set<const VirtualCamera*, VirtualCamera::EqualityComparer, VirtualCamera::EqualityComparer> seen;
    for (const VirtualCamera* camera : kept) {
        auto [at, added] = seen.insert(camera);
        if (added) continue;
        Engine::Log::Error("!!! More than one virtual camera uses the same address (" + AddressName(camera) + "): '" +
                               (*at)->GetEntity()->GetName() + "' and '" + camera->GetEntity()->GetName() +
                               "'. Switching to that address turns on all of them.",
                           camera);
    }
    return kept;
}

std::vector<VirtualCamera*> VirtualCameraManager::AllCameras() const {
    std::vector<VirtualCamera*> alive;
    for (const auto& camera : allCameras)
        if (VirtualCamera* c = camera.Get()) alive.push_back(c);
    return alive;
}

void VirtualCameraManager::TurnOnCamera(const Plinth::ResourceableAssets::ResourceableAddressObject* address) {
    for (const auto& ref : allCameras) {
        VirtualCamera* camera = ref.Get();
        if (!camera) continue;
        // Null is matched like any other address: it enables the cameras that have none.
        if (Engine::VirtualCamera* system = camera->SystemCamera()) system->SetEnabled(camera->Address.Get() == address);
    }
}

void VirtualCameraManager::TurnOnCamera(VirtualCamera* camera) {
    if (!camera) {
        Engine::Log::Error("TurnOnCamera was given no camera; the live camera is unchanged.", this);
        return;
    }
    // The camera just supplies its address, so others that share it go on too, and one that was
    // never collected stays as it is.
    TurnOnCamera(camera->Address.Get());
}

}  // namespace Marlow::Trellis::VirtualCameras
