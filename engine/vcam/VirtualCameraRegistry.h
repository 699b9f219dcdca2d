#pragma once
// VirtualCameraRegistry: the enabled virtual cameras and camera brains of the application, and the
// frame hook that updates automatic brains after every LateUpdate, before drawing.
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Ref.h"

namespace Engine {

class VirtualCamera;
class CameraBrain;

struct VirtualCameraRegistry : Service {
    ~VirtualCameraRegistry() override;

    std::vector<VirtualCamera*> cameras;
    std::vector<CameraBrain*> brains;
    unsigned long long lastStamp = 0;

    static VirtualCameraRegistry& Of() { return Application::Current().GetService<VirtualCameraRegistry>(); }
    void AddBrain(CameraBrain* brain);
    void RemoveBrain(CameraBrain* brain);

    // Runs in the render stage ahead of drawing.
    static constexpr int HookOrder = -100;

private:
    void UpdateBrains();
    int hookId = 0;
    std::vector<Ref<CameraBrain>> scratch;
};

}  // namespace Engine
