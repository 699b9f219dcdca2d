/*
 * Maps each public call to one state and derives the six priorities from comparisons with it. No
 * state is stored, so calls may come in any order and repeating one writes the same values.
 */
#include "Game/Cameras/CamerasManager.h"

namespace {

// The null check lives here so that Set can pass an empty reference.
void SetPriority(const Engine::Ref<Engine::VirtualCamera>& camera, bool live) {
    if (Engine::VirtualCamera* found = camera.Get())
        found->priority = live ? CamerasManager::LivePriority : CamerasManager::IdlePriority;
}

}  // namespace

void CamerasManager::SetDefaultCameras() { Set(State::Default); }
void CamerasManager::SetZoomedCameras() { Set(State::Zoomed); }
void CamerasManager::SetTallyCameras() { Set(State::Tally); }

void CamerasManager::Set(State state) {
    SetPriority(GameDefaultCamera, state == State::Default);
    SetPriority(GameZoomedCamera, state == State::Zoomed);
    SetPriority(GameTallyCamera, state == State::Tally);
    SetPriority(GirlDefaultCamera, state == State::Default);
    SetPriority(GirlZoomedCamera, state == State::Zoomed);
    SetPriority(GirlTallyCamera, state == State::Tally);
}
