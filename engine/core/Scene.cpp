#include "engine/core/Scene.h"

namespace Engine {

Scene::Scene(std::string name) : Object(std::move(name)) {}

Scene::~Scene() { Clear(); }

std::vector<Entity*> Scene::GetRootGameObjects() const {
    std::vector<Entity*> out;
    out.reserve(roots.size());
    for (const auto& r : roots)
        if (!r->IsDestroyRequested()) out.push_back(r.get());
    return out;
}

void Scene::Clear() {
    while (!roots.empty()) {
        Entity* last = roots.back().get();
        Object::DestroyImmediate(last);
        // An entity already dead (handle killed) but still listed is dropped here.
        if (!roots.empty() && roots.back().get() == last) roots.pop_back();
    }
}

}  // namespace Engine
