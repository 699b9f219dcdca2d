#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"

namespace Engine::UI {

bool CanvasGroup::AllowsInteraction(const Entity* entity) {
    for (const Entity* e = entity; e; e = e->Parent()) {
        bool stop = false;
        for (const auto& c : e->Components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->IsEnabled()) continue;
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine::UI
