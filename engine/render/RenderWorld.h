#pragma once
// RenderWorld: the enabled cameras and renderers of the running application, in the order they were
// enabled. Components join in OnEnable and leave in OnDisable, so drawing never walks the scenes.
#include <vector>

#include "engine/core/Application.h"

namespace Engine {

class Camera;
class Renderer;

struct RenderWorld : Service {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> renderers;

    static RenderWorld& Of() { return Application::Current().GetService<RenderWorld>(); }

    template <typename T>
    static void Remove(std::vector<T*>& list, T* item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }
};

}  // namespace Engine
