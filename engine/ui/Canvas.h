#pragma once
// Canvas: the root of a UI tree drawn over the cameras' pictures (screen-space overlay).
//
// A root canvas (no canvas above it) fills the screen: its RectTransform is sized to the screen divided
// by the scale factor of a CanvasScaler on the same entity, and its children's world positions are screen
// pixels (origin bottom left, y up). A canvas inside another belongs to it unless it overrides sorting.
// Canvases draw in rising sortingOrder, the later-enabled one on top when orders are equal; within a
// canvas, in hierarchy order (children over their parents). A disabled canvas hides its tree and takes
// no pointer events.
#include "engine/ui/UIBehaviour.h"
#include "engine/core/RectTransform.h"

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::Canvas; }
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // For a nested canvas: sort by its own sortingOrder instead of drawing as part of its parent.
    bool overrideSorting = false;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas actually sorts by (a nested canvas without override uses its root's).
    int effectiveSortingOrder() const;
    // Canvas units to screen pixels, as set at the last UI update (1 without a scaler).
    float scaleFactor() const { return currentScale; }
    Rect pixelRect() const;

    // Lays out every canvas now (sizes, anchors, layout groups), as the frame does before drawing and
    // before pointer events: call it after changing UI when reading positions in the same frame.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UISystem;
    float currentScale = 1.0f;
    int registration = 0;  // enable order: the tie-break for equal sorting orders
    bool warnedNoRect = false;
};

}  // namespace Engine::UI
