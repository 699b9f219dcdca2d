/*
 * Works out a canvas's place among nested canvases by walking up the entity tree, and keeps it
 * registered with UISystem while enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/ui/UISystem.h"

namespace Engine::UI {

bool Canvas::isRootCanvas() const {
    Entity* parent = GetEntity()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    // The walk goes on past the first canvas found, so the topmost one wins.
    for (Entity* e = GetEntity()->Parent(); e; e = e->Parent())
        if (Canvas* c = e->GetComponent<Canvas>()) root = c;
    return const_cast<Canvas*>(root);
}

int Canvas::effectiveSortingOrder() const {
    // Once this test fails a canvas is known to exist above, so the parent lookups below need no
    // null check.
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    Canvas* parent = GetEntity()->Parent()->GetComponentInParent<Canvas>();
    return parent->effectiveSortingOrder();
}

Rect Canvas::pixelRect() const {
    const RectTransform* rt = GetEntity()->GetRectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    return Rect{0, 0, r.width * currentScale, r.height * currentScale};
}

void Canvas::ForceUpdateCanvases() { Application::Current().GetService<UISystem>().Update(); }

void Canvas::OnEnable() { Application::Current().GetService<UISystem>().Add(this); }

void Canvas::OnDisable() {
    // Disabling may happen when the application or the UI system no longer exists.
    if (auto* app = Application::TryCurrent())
        if (auto* ui = app->FindService<UISystem>()) ui->Remove(this);
}

}  // namespace Engine::UI
