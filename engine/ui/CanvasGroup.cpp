/*
 * Decides whether a UI entity may react by checking the enabled canvas groups from it upwards
 * until one refuses or cuts off its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Entity.h"

namespace Engine::UI {

bool CanvasGroup::AllowsInteraction(const Entity* entity) {
    for (const Entity* e = entity; e; e = e->Parent()) {
        bool stop = false;
        for (const auto& c : e->Components()) {
            if (c->componentKind() != ComponentKind::UI) continue;
            auto* ui = static_cast<const UIBehaviour*>(c.get());
            if (ui->uiKind() != UIKind::CanvasGroup || !ui->IsEnabled()) continue;
            auto* g = static_cast<const CanvasGroup*>(ui);
            if (!g->interactable) return false;
            // Only noted here, so the entity's remaining components are still checked.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine::UI
