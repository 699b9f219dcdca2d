/*
 * Looks an entity up by name, scene after scene, and stops at the first match. A name holding a
 * slash is resolved as a path from a root, so "/Hud" finds just a root, while "Hud" is matched at
 * any depth.
 */
#include "engine/core/Find.h"

namespace Engine {

namespace {
// "Root/Child/Leaf" (or "/Root/..."): the entity at that path under an active root named Root.
Entity* FindByPath(Scene* scene, std::string path) {
    if (!path.empty() && path[0] == '/') path.erase(0, 1);
    const std::size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (Entity* root : scene->GetRootGameObjects()) {
        if (root->GetName() != rootName || !root->activeInHierarchy()) continue;
        if (slash == std::string::npos) return root;
        Entity* e = root->FindChild(path.substr(slash + 1));
        // Roots may share a name, so a miss goes on to the next one.
        if (e && e->activeInHierarchy()) return e;
    }
    return nullptr;
}
}  // namespace

Entity* FindEntity(const std::string& name) {
    const bool isPath = name.find('/') != std::string::npos;
    for (Scene* scene : Application::Current().Scenes().AllScenes()) {
        Entity* found = nullptr;
        if (isPath) {
            found = FindByPath(scene, name);
        } else {
            scene->Walk(
                [&](Entity* e) {
                    // Returning false only skips a subtree and later siblings are still visited;
                    // testing found first keeps them from replacing the match.
                    if (found || e->IsDestroyRequested()) return false;
                    if (e->GetName() == name) found = e;
                    return found == nullptr;
                },
                false);
        }
        if (found) return found;
    }
    return nullptr;
}

}  // namespace Engine
