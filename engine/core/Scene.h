#pragma once
// Scene: an ordered list of root entities. Scenes are built by code registered by name with the
// SceneManager; a scene owns its root entities, which own their children.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace Engine {

class Scene : public Object {
public:
    explicit Scene(std::string name);
    ~Scene() override;

    bool isLoaded() const { return loaded; }
    bool IsPersistent() const { return persistent; }
    std::vector<Entity*> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots.size(); }

    // Depth-first over every entity of the scene, roots in order.
    template <typename F>
    void Walk(F&& visit, bool includeInactive = true) const {
        for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->Walk(visit, includeInactive);
    }

    // Destroys every entity at once (OnDisable and OnDestroy run).
    void Clear();

private:
    friend class Entity;
    friend class SceneManager;
    std::vector<std::unique_ptr<Entity>> roots;
    bool loaded = false;
    bool persistent = false;
};

}  // namespace Engine
