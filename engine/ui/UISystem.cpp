/*
 * Rebuilds the list of UI graphics each frame and serves it to the renderer and to pointer
 * queries. Update places each root canvas and walks its tree with Visit, which hands a Frame of
 * inherited state (matrix, rectangle, groups, sorting, clip) down to the children. AddGraphic
 * appends items and sort keys in visiting order, and Update then sorts indices into them. The
 * render source reads that order forwards, so later items are drawn on top, while the raycasts
 * read it backwards to meet the topmost first.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/NineSlice.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShiny.h"

namespace Engine::UI {
namespace {
// Before the renderer's own render-stage hooks.
constexpr int kRenderHookOrder = -1000;

// The sign tells on which side of a the vector b lies, and zero means they are parallel.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

glm::mat4 LocalMatrix(const Transform& t) { return ComposeMatrix(t.localPosition, t.localRotation, t.localScale); }

// Shrinks the side that is too long and shares the spare room by the pivot. A 200 by 100 rectangle
// with aspect 1 and a centred pivot gives fw = 0.5, so the picture spans 0.25 to 0.75 across. A
// rectangle without width or height is copied unchanged.
void FitToAspect(const glm::vec2 (&in)[4], float aspect, glm::vec2 pivot, glm::vec2 (&out)[4]) {
    // Works on the rectangle's own axes so rotated graphics keep their shape.
    glm::vec2 origin = in[0], up = in[1] - in[0], right = in[3] - in[0];
    float w = glm::length(right), h = glm::length(up);
    glm::vec2 u0(0.0f), u1(1.0f);
    if (w > 0.0f && h > 0.0f) {
        if (w / h > aspect) {
            float fw = (h * aspect) / w;
            u0.x = (1.0f - fw) * pivot.x;
            u1.x = u0.x + fw;
        } else {
            float fh = (w / aspect) / h;
            u0.y = (1.0f - fh) * pivot.y;
            u1.y = u0.y + fh;
        }
    }
    out[0] = origin + right * u0.x + up * u0.y;
    out[1] = origin + right * u0.x + up * u1.y;
    out[2] = origin + right * u1.x + up * u1.y;
    out[3] = origin + right * u1.x + up * u0.y;
}
}  // namespace

// Tests the full rectangle, not drawCorners, so the empty bands beside a picture with preserved
// aspect still take the pointer. Points exactly on an edge count as inside.
bool UIDrawItem::Contains(glm::vec2 p) const {
    if (clipped && !clipRect.Contains(p)) return false;
    // Inside a convex quad: on the same side of all four edges (either winding).
    float s[4];
    for (int i = 0; i < 4; ++i) s[i] = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
    bool allNeg = s[0] <= 0 && s[1] <= 0 && s[2] <= 0 && s[3] <= 0;
    bool allPos = s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0;
    return allNeg || allPos;
}

namespace {

UIFill FillOf(const UIDrawItem& item) {
    // fillMethod keeps its value for the other image types, so the type has to be checked before
    // it.
    if (item.imageType != Image::Type::Filled) return UIFill::None;
    switch (item.fillMethod) {
        case Image::FillMethod::Horizontal: return UIFill::Horizontal;
        case Image::FillMethod::Vertical: return UIFill::Vertical;
        case Image::FillMethod::Radial90: return UIFill::Radial90;
        case Image::FillMethod::Radial180: return UIFill::Radial180;
        case Image::FillMethod::Radial360: return UIFill::Radial360;
    }
    return UIFill::None;
}

// More tiles than this draw the picture stretched once instead: a frame never builds thousands of quads
// for one image whose picture is tiny beside it.
constexpr float MostTiles = 4096.0f;

// Adds the part (s0..s1, t0..t1 of the item's rectangle) showing (u0..u1, v0..v1 of the texture).
void AddPart(UIQuad q, const glm::vec2 (&corners)[4], glm::vec2 s, glm::vec2 t, glm::vec2 u, glm::vec2 v,
             UIDrawList& list) {
    // The two edge vectors carry the rotation, so parts given in 0..1 coordinates land correctly
    // on a turned image. q came by value, and each part keeps its colour, clip and effects.
    const glm::vec2 origin = corners[0], across = corners[3] - corners[0], upward = corners[1] - corners[0];
    auto at = [&](float a, float b) { return origin + across * a + upward * b; };
    q.corners[0] = at(s.x, t.x);
    q.corners[1] = at(s.x, t.y);
    q.corners[2] = at(s.y, t.y);
    q.corners[3] = at(s.y, t.x);
    q.uv = Rect{u.x, v.x, u.y - u.x, v.y - v.x};
    list.AddQuad(q);
}

// Sliced and tiled images as several quads of one texture (the frame builder batches them into one draw).
bool AddSlicedOrTiled(const UIDrawItem& item, const UIQuad& q, UIDrawList& list) {
    // Lengths along the edges rather than a bounding box, so a rotated image gets the same slices
    // and tiles as an upright one.
    const glm::vec2 size{glm::length(item.drawCorners[3] - item.drawCorners[0]),
                         glm::length(item.drawCorners[1] - item.drawCorners[0])};
    // Returning false tells the caller to draw one plain quad; here it also avoids dividing by a
    // zero size below.
    if (size.x <= 0.0f || size.y <= 0.0f) return false;
    if (item.imageType == Image::Type::Sliced && item.sprite && item.sliceBorder != glm::vec4(0.0f)) {
        const Rect& r = item.sprite->rect;
        // The border as a fraction of the sprite, in the order left, bottom, right, top, which is
        // why width and height alternate in the divisor. An empty sprite rectangle gets no border
        // instead of a division by zero.
        const glm::vec4 borderUv = r.width > 0.0f && r.height > 0.0f
                                       ? item.sprite->border / glm::vec4(r.width, r.height, r.width, r.height)
                                       : glm::vec4(0.0f);
        const NineSlice n = NineSlice::Make(size, item.sliceBorder, q.uv, glm::clamp(borderUv, 0.0f, 1.0f));
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (!n.Empty(i, j))
                    AddPart(q, item.drawCorners, {n.s[i], n.s[i + 1]}, {n.t[j], n.t[j + 1]}, {n.u[i], n.u[i + 1]},
                            {n.v[j], n.v[j + 1]}, list);
        return true;
    }
    // Tiles smaller than one screen pixel are not repeated; the picture is then stretched once.
    if (item.imageType == Image::Type::Tiled && item.tileSize.x >= 1.0f && item.tileSize.y >= 1.0f) {
        // Rounded up so a partly visible tile is included: 250 by 100 pixels with tiles of 100 by
        // 100 gives 3 by 1.
        const glm::vec2 count = glm::ceil(size / item.tileSize);
        // Compared as floats, before the casts to int in the loops, so a huge count can't
        // overflow.
        if (count.x * count.y > MostTiles) return false;
        const glm::vec2 step = item.tileSize / size;  // one tile in unit coordinates
        for (int j = 0; j < static_cast<int>(count.y); ++j)
            for (int i = 0; i < static_cast<int>(count.x); ++i) {
                // For the width of 250 the step is 0.4, and the third tile runs from 0.8 to 1
                // instead of 1.2. Its shown share is 0.5, so it takes the left half of the texture
                // range.
                const glm::vec2 from = step * glm::vec2(i, j), to = glm::min(from + step, glm::vec2(1.0f));
                const glm::vec2 shown = (to - from) / step;  // the last row and column show part of the picture
                AddPart(q, item.drawCorners, {from.x, to.x}, {from.y, to.y}, {q.uv.x, q.uv.x + q.uv.width * shown.x},
                        {q.uv.y, q.uv.y + q.uv.height * shown.y}, list);
            }
        return true;
    }
    return false;
}

// Turns one item into renderer input: a text entry, a single quad, or several quads when slicing
// or tiling applies.
void AddToDrawList(const UIDrawItem& item, UIDrawList& list) {
    if (item.kind == UIDrawItem::Kind::Text) {
        UIText t;
        t.text = item.text;
        // Text is given an upright rectangle, so a rotated label uses the box around its four
        // corners.
        glm::vec2 lo = glm::min(glm::min(item.corners[0], item.corners[1]), glm::min(item.corners[2], item.corners[3]));
        glm::vec2 hi = glm::max(glm::max(item.corners[0], item.corners[1]), glm::max(item.corners[2], item.corners[3]));
        t.rect = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        t.fontSize = item.fontSize;
        t.bold = item.fontStyle == FontStyle::Bold || item.fontStyle == FontStyle::BoldAndItalic;
        t.color = item.color;
        float ax = AnchorX(item.alignment), ay = AnchorYFromTop(item.alignment);
        // The anchor helpers return exactly 0, 0.5 or 1, values a float holds without error, so
        // comparing with == works.
        t.align = ax == 0.0f ? UITextAlign::Left : ax == 1.0f ? UITextAlign::Right : UITextAlign::Center;
        t.verticalAlign = ay == 0.0f   ? UITextVerticalAlign::Top
                          : ay == 1.0f ? UITextVerticalAlign::Bottom
                                       : UITextVerticalAlign::Middle;
        t.wrap = true;
        t.grayscale = item.grayscale;
        t.clipped = item.clipped;
        t.clipRect = item.clipRect;
        list.AddText(t);
        return;
    }
    UIQuad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = item.drawCorners[i];
    // Without a sprite the quad keeps its default texture and uv.
    if (item.sprite) {
        q.texture = item.sprite->texture();
        q.uv = item.sprite->uvRect();
    }
    q.color = item.color;
    q.fill = FillOf(item);
    q.fillAmount = item.fillAmount;
    q.fillOrigin = item.fillOrigin;
    q.fillClockwise = item.fillClockwise;
    q.effects.grayscale = item.grayscale;
    if (item.shiny.enabled) {
        q.effects.shiny = true;
        q.effects.shinyLocation = item.shiny.location;
        q.effects.shinyWidth = item.shiny.width;
        // The default rotation of 135 becomes 45.
        q.effects.shinyRotation = item.shiny.rotation - 90.0f;  // the effect's angle is from the horizontal
        q.effects.shinyBrightness = std::clamp(item.shiny.brightness, 0.0f, 1.0f);
    }
    q.clipped = item.clipped;
    q.clipRect = item.clipRect;
    q.clipSoftness = item.clipSoftness;
    // Must follow the whole setup of q, because the parts are copies of it.
    if (AddSlicedOrTiled(item, q, list)) return;
    list.AddQuad(q);
}

}  // namespace

// Both callbacks capture this, so their ids are kept for the destructor to unregister them.
UISystem::UISystem() {
    Application& app = Application::Current();
    hookId = app.AddFrameHook(FrameStage::Render, [this] { Update(); }, kRenderHookOrder);
    // The renderer asks for the list while it builds the frame, after the update above.
    sourceId = RenderService::Of().AddUISource([this](UIDrawList& list) {
        for (std::size_t i = 0; i < order.size(); ++i) AddToDrawList(items[order[i]], list);
    });
}

UISystem::~UISystem() {
    // The application may already be gone when this runs, so it is looked up with TryCurrent
    // rather than Current.
    if (auto* app = Application::TryCurrent()) {
        app->RemoveFrameHook(hookId);
        if (auto* render = app->FindService<RenderService>()) render->RemoveUISource(sourceId);
    }
}

// A canvas added twice keeps its first number. The number breaks ties between canvases of equal
// sorting order, so one removed and added again moves in front of its equals.
void UISystem::Add(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) != canvases.end()) return;
    canvas->registration = nextRegistration++;
    canvases.push_back(canvas);
}

void UISystem::Remove(Canvas* canvas) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}

// Overwrites the root's transform on each update, so values set on it elsewhere don't last. A
// screen of 1920 by 1080 at scale 2 gives a root size of 960 by 540 canvas units, placed at (960,
// 540) and scaled by 2 to cover the screen in pixels.
void UISystem::LayoutRoot(Canvas& canvas, glm::vec2 screen) {
    RectTransform* rt = canvas.GetEntity()->GetRectTransform();
    float scale = 1.0f;
    if (auto* scaler = FindUIComponent<CanvasScaler>(*canvas.GetEntity(), UIKind::Scaler); scaler && scaler->IsEnabled())
        scale = scaler->ScaleFor(screen);
    canvas.currentScale = scale;
    rt->rootSize = screen / scale;
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->sizeDelta = {0.0f, 0.0f};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = {0.0f, 0.0f};
    rt->localPosition = glm::vec3(screen * 0.5f, 0.0f);
    rt->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    rt->localScale = glm::vec3(scale);
}

void UISystem::Update() {
    glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The items themselves stay in place so that their storage is reused; entries from itemCount
    // on are left over from earlier frames. keys is rebuilt so that keys[i] belongs to items[i].
    itemCount = 0;
    keys.clear();
    for (Canvas* canvas : canvases) {
        // Nested canvases are reached by Visit through their root, so handling them here would
        // draw them twice.
        if (!canvas->isRootCanvas()) continue;
        RectTransform* rt = canvas->GetEntity()->GetRectTransform();
        if (!rt) {
            if (!canvas->warnedNoRect)
                Log::Warning("A canvas needs a RectTransform (create its entity with Entity::CreateUI).", canvas);
            // The flag limits the warning to one per canvas instead of one per frame.
            canvas->warnedNoRect = true;
            continue;
        }
        LayoutRoot(*canvas, screen);
        // The root is placed by LayoutRoot: its children start from a parent "frame" of the screen.
        GroupState groups;
        // Groups above a root canvas still decide whether its buttons react.
        groups.interactable = CanvasGroup::AllowsInteraction(canvas->GetEntity()->Parent());
        Frame top{LocalMatrix(*rt), rt->rect(), groups, canvas->sortingOrder, canvas->registration,
                  canvas->currentScale, false, Rect{}, glm::vec2(0.0f)};
        Visit(canvas->GetEntity(), top);
    }
    order.resize(itemCount);
    for (std::size_t i = 0; i < itemCount; ++i) order[i] = i;
    // Sorts by sorting order, then canvas registration, then visiting order. The sequence is
    // unique, so no two keys are equal and the unstable std::sort still gives the same order each
    // time.
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Key &ka = keys[a], &kb = keys[b];
        if (ka.sortingOrder != kb.sortingOrder) return ka.sortingOrder < kb.sortingOrder;
        if (ka.bucket != kb.bucket) return ka.bucket < kb.bucket;
        return ka.sequence < kb.sequence;
    });
}

// Works parents first: inherited state, own rectangle and matrix, layout of the children, mask,
// graphics, then the children themselves. Each step uses results of the earlier ones, so the order
// matters.
void UISystem::Visit(Entity* entity, const Frame& parent) {
    // One pass over the components sorts out what this entity is.
    Canvas* canvas = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    UIEffect* effect = nullptr;
    UIShiny* shiny = nullptr;
    SoftMask* mask = nullptr;
    Graphic* graphics[4];
    int graphicCount = 0;
    Button* buttons[2];
    int buttonCount = 0;
    // A copy, so what this entity changes reaches its descendants but not its siblings.
    Frame frame = parent;
    for (const auto& c : entity->Components()) {
        if (c->componentKind() != ComponentKind::UI) continue;
        auto* ui = static_cast<UIBehaviour*>(c.get());
        switch (ui->uiKind()) {
            case UIKind::Canvas: canvas = static_cast<Canvas*>(ui); break;
            case UIKind::CanvasGroup: {
                auto* g = static_cast<CanvasGroup*>(ui);
                if (!g->IsEnabled()) break;
                // Drops the inherited state before this group's own values are applied. Otherwise
                // alphas multiply, so 0.5 under 0.5 gives 0.25, and one group that forbids
                // interaction or raycasts forbids it for everything below.
                if (g->ignoreParentGroups) frame.groups = GroupState{};
                frame.groups.alpha *= g->alpha;
                frame.groups.interactable = frame.groups.interactable && g->interactable;
                frame.groups.blocksRaycasts = frame.groups.blocksRaycasts && g->blocksRaycasts;
                break;
            }
            case UIKind::Graphic:
                // The limit guards the fixed array; enabled graphics beyond the fourth are not
                // drawn.
                if (ui->IsEnabled() && graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(ui);
                break;
            case UIKind::LayoutGroup:
                // The first enabled layout group is used, whereas for fitters, effects and masks
                // the last enabled one replaces those before it.
                if (ui->IsEnabled() && !layoutGroup) layoutGroup = static_cast<LayoutGroup*>(ui);
                break;
            case UIKind::ContentSizeFitter:
                if (ui->IsEnabled()) fitter = static_cast<ContentSizeFitter*>(ui);
                break;
            case UIKind::Effect:
                if (ui->IsEnabled()) effect = static_cast<UIEffect*>(ui);
                break;
            case UIKind::Shiny:
                if (ui->IsEnabled()) shiny = static_cast<UIShiny*>(ui);
                break;
            case UIKind::Mask:
                if (ui->IsEnabled()) mask = static_cast<SoftMask*>(ui);
                break;
            case UIKind::Button:
                // Disabled buttons are gathered too, so they also get the OnUIPass call below.
                if (buttonCount < 2) buttons[buttonCount++] = static_cast<Button*>(ui);
                break;
            case UIKind::LayoutElement:
            case UIKind::Scaler: break;
        }
    }
    bool isRoot = false;
    if (canvas) {
        if (!canvas->IsEnabled()) return;  // a disabled canvas hides its whole tree
        isRoot = canvas->isRootCanvas();
        canvas->currentScale = frame.canvasScale;
        // From here down, graphics sort by this canvas's order and number instead of the root's,
        // which lifts or lowers the whole subtree together.
        if (!isRoot && canvas->overrideSorting) {
            frame.sortingOrder = canvas->sortingOrder;
            frame.bucket = canvas->registration;
        }
    }
    RectTransform* rt = entity->GetRectTransform();
    // An entity without a RectTransform hands its parent's rectangle on to its children.
    Rect rect = parent.rect;
    if (isRoot) {
        frame.matrix = parent.matrix;  // already this canvas's own matrix
    } else {
        if (rt) {
            // Has to precede the size calculation, which reads sizeDelta. The anchored share of
            // the parent is taken off first: a preferred width of 300 with anchors 0 to 0.5 in a
            // parent of 400 gives a span of 200 and a sizeDelta of 100.
            if (fitter && layoutGroup) {
                glm::vec2 preferred = layoutGroup->PreferredSize(*rt);
                glm::vec2 span = parent.rect.size() * (rt->anchorMax - rt->anchorMin);
                if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.x = preferred.x - span.x;
                if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.y = preferred.y - span.y;
            }
            // The same placement as RectTransform::ApplyLayout, from the parent rectangle we already have.
            glm::vec2 size = parent.rect.size() * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
            // In the entity's own space, with the pivot at the origin, so rotation and scale turn
            // around the pivot.
            rect = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
            glm::vec2 anchorPoint = rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot;
            glm::vec2 local = parent.rect.min() + parent.rect.size() * anchorPoint + rt->anchoredPosition;
            // z is left alone, so a depth set on the transform is kept.
            rt->localPosition.x = local.x;
            rt->localPosition.y = local.y;
        }
        // Read after localPosition was updated; earlier it would use last frame's place.
        frame.matrix = parent.matrix * LocalMatrix(*entity->GetTransform());
    }
    for (int i = 0; i < buttonCount; ++i) buttons[i]->OnUIPass(frame.groups.interactable, Time::frameCount());
    // This entity's size is settled by now and the children are not yet visited, so they pick up
    // their new anchors in this same pass.
    if (rt && layoutGroup) layoutGroup->SetLayout(*rt);
    // Before the graphics, so the mask also cuts those on its own entity.
    if (rt && mask) ApplyMask(*mask, rect, frame);
    if (rt)
        for (int i = 0; i < graphicCount; ++i) AddGraphic(*graphics[i], rect, frame, effect, shiny);
    frame.rect = rect;
    for (const auto& child : entity->Children())
        if (child->activeSelf()) Visit(child.get(), frame);
}

void UISystem::ApplyMask(const SoftMask& mask, const Rect& r, Frame& frame) {
    // The screen rectangle around the mask's own rectangle, cut by the masks above.
    glm::vec2 lo(1e30f), hi(-1e30f);
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (const glm::vec2& corner : local) {
        const glm::vec2 p(frame.matrix * glm::vec4(corner, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    if (frame.clipped) {
        lo = glm::max(lo, frame.clip.min());
        hi = glm::min(hi, frame.clip.min() + frame.clip.size());
    }
    // Clips of 0 to 100 and 150 to 200 give lo 150 and hi 100; hi is raised to 150, so the width
    // is 0 and not -50.
    hi = glm::max(hi, lo);  // disjoint masks leave an empty rectangle
    frame.clipped = true;
    frame.clip = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    const glm::vec2 soft = glm::max(mask.softness, glm::vec2(0.0f)) * frame.canvasScale;
    // The softer of the nested masks wins, separately for x and y.
    frame.softness = glm::max(frame.softness, soft);
}

// Fills the next item slot, reusing one from an earlier frame when there is one. Fields that
// FillDrawItem may leave untouched must be reset here, or the previous graphic's values would show
// through.
void UISystem::AddGraphic(Graphic& graphic, const Rect& r, const Frame& frame, const UIEffect* effect,
                          const UIShiny* shiny) {
    if (itemCount == items.size()) items.emplace_back();
    UIDrawItem& item = items[itemCount];
    // The item's index doubles as its sequence, which records the visiting order for the sort.
    keys.push_back({frame.sortingOrder, frame.bucket, static_cast<int>(itemCount)});
    ++itemCount;

    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = glm::vec2(frame.matrix * glm::vec4(local[i], 0.0f, 1.0f));
        item.drawCorners[i] = item.corners[i];
    }
    item.graphic.Reset(&graphic);
    item.color = graphic.color * graphic.tintColor();
    item.color.a *= frame.groups.alpha;
    item.sortingOrder = frame.sortingOrder;
    item.raycastTarget = graphic.raycastTarget;
    item.blocksRaycasts = frame.groups.blocksRaycasts;
    item.interactable = frame.groups.interactable;
    item.clipped = frame.clipped;
    item.clipRect = frame.clip;
    item.clipSoftness = frame.softness;
    // An image doesn't write the text and a label doesn't write the sprite, so both are emptied
    // before the call.
    item.sprite = nullptr;
    item.text.clear();
    graphic.FillDrawItem(item, frame.canvasScale);
    // Comes after FillDrawItem, which chooses the sprite. The height check avoids a division by
    // zero, and corners stays whole for pointer tests.
    if (auto* image = dynamic_cast<const Image*>(&graphic);
        image && image->preserveAspect && item.sprite && item.sprite->rect.height > 0.0f)
        FitToAspect(item.corners, item.sprite->rect.width / item.sprite->rect.height, graphic.rectTransform()->pivot,
                    item.drawCorners);

    item.grayscale = 0.0f;
    if (effect && effect->effectMode == UIEffect::EffectMode::Grayscale)
        item.grayscale = std::clamp(effect->effectFactor, 0.0f, 1.0f);
    item.shiny = UIShinyParams{};
    if (shiny)
        item.shiny = UIShinyParams{true,           shiny->effectFactor, shiny->width, shiny->rotation,
                                   shiny->softness, shiny->brightness,  shiny->gloss};
}

const UIDrawItem* UISystem::Raycast(glm::vec2 p) const {
    // Counts down with an unsigned index: the test comes before the decrement, so the loop ends at
    // 0 without wrapping and an empty list is skipped.
    for (std::size_t i = order.size(); i-- > 0;) {
        const UIDrawItem& item = items[order[i]];
        // The graphic may have been destroyed since the last update, so its reference is checked
        // too. interactable is not tested here; callers can read it from the item.
        if (item.raycastTarget && item.blocksRaycasts && item.Contains(p) && item.graphic.Get()) return &item;
    }
    return nullptr;
}

// Same tests as Raycast, with the hits listed topmost first. The pointers refer to the reused item
// slots, so use them before the next update.
void UISystem::RaycastAll(glm::vec2 p, std::vector<const UIDrawItem*>& out) const {
    out.clear();
    for (std::size_t i = order.size(); i-- > 0;) {
        const UIDrawItem& item = items[order[i]];
        if (item.raycastTarget && item.blocksRaycasts && item.Contains(p) && item.graphic.Get()) out.push_back(&item);
    }
}

}  // namespace Engine::UI
