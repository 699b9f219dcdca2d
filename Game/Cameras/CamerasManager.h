#pragma once
// CamerasManager: switches the six virtual cameras between the three states of a level. Two sets of
// three, one for the board's camera and one for the girl's; each camera brain makes the highest-priority
// camera of its own set live and blends to it. Every call sets all six priorities:
//
//   call                 game default/zoomed/tally   girl default/zoomed/tally
//   SetDefaultCameras()  10 / 0 / 0                  10 / 0 / 0
//   SetZoomedCameras()   0 / 10 / 0                  0 / 10 / 0
//   SetTallyCameras()    0 / 0 / 10                  0 / 0 / 10
//
// The cameras are set by the scene. A missing one is skipped (the others still switch), so a scene
// without, say, a girl set still plays.
#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCamera.h"
#include "Plinth/SingletonBehaviour.h"

class CamerasManager : public Marlow::Plinth::SingletonBehaviour<CamerasManager> {
public:
    static constexpr int LivePriority = 10;
    static constexpr int IdlePriority = 0;

    Engine::Ref<Engine::VirtualCamera> GameDefaultCamera;
    Engine::Ref<Engine::VirtualCamera> GameZoomedCamera;
    Engine::Ref<Engine::VirtualCamera> GameTallyCamera;
    Engine::Ref<Engine::VirtualCamera> GirlDefaultCamera;
    Engine::Ref<Engine::VirtualCamera> GirlZoomedCamera;
    Engine::Ref<Engine::VirtualCamera> GirlTallyCamera;

    void SetDefaultCameras();
    void SetZoomedCameras();
    void SetTallyCameras();

private:
    enum class State { Default, Zoomed, Tally };
    void Set(State state);
};
