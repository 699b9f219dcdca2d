#pragma once
// UISystem: the application's canvases. Update() lays every enabled canvas out (root sizes from the
// screen and the scaler, layout groups and fitters, anchors) and lists their graphics in draw order with
// their screen rectangles. It runs in the render stage before drawing, and the event system runs it again
// before it hands out pointer events, so both see the UI as the game left it.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace Engine::UI {

class Canvas;

class UISystem : public Service {
public:
    UISystem();
    ~UISystem() override;

    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);

    void Update();

    // Graphics of the last update, bottom first. Draw them in this order.
    std::size_t DrawCount() const { return order.size(); }
    const UIDrawItem& DrawItem(std::size_t i) const { return items[order[i]]; }

    // The topmost graphic under the screen point that takes pointer events (raycast target, canvas
    // groups let rays through), from the last update; null when the point is over no UI.
    const UIDrawItem* Raycast(glm::vec2 screenPoint) const;
    // Every such graphic under the point, topmost first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<const UIDrawItem*>& out) const;

private:
    struct GroupState {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    void LayoutRoot(Canvas& canvas, glm::vec2 screen);
    // What a child needs of its parent while the tree is walked.
    struct Frame {
        glm::mat4 matrix;   // parent local -> screen
        Rect rect;          // the parent's rectangle in its own space
        GroupState groups;
        int sortingOrder;
        int bucket;
        float canvasScale;
        // The soft masks above: the rectangle they leave (screen pixels) and the widest fade.
        bool clipped = false;
        Rect clip;
        glm::vec2 softness{0.0f};
    };
    void Visit(Entity* entity, const Frame& parent);
    static void ApplyMask(const class SoftMask& mask, const Rect& rect, Frame& frame);
    void AddGraphic(Graphic& graphic, const Rect& rect, const Frame& frame, const class UIEffect* effect,
                    const class UIShiny* shiny);

    std::vector<Canvas*> canvases;
    std::vector<UIDrawItem> items;  // slots reused from update to update
    std::size_t itemCount = 0;
    struct Key {
        int sortingOrder, bucket, sequence;
    };
    std::vector<Key> keys;
    std::vector<std::size_t> order;
    int nextRegistration = 0;
    int hookId = 0;
    int sourceId = 0;
};

}  // namespace Engine::UI
