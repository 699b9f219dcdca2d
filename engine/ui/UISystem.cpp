#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShiny.h"

namespace Engine::UI {
namespace {
// Before the renderer's own render-stage hooks.
constexpr int kRenderHookOrder = -1000;

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition) * glm::toMat4(t.localRotation) *
           glm::scale(glm::mat4(1.0f), t.localScale);
}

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

bool UIDrawItem::Contains(glm::vec2 p) const {
    // Inside a convex quad: on the same side of all four edges (either winding).
    float s[4];
    for (int i = 0; i < 4; ++i) s[i] = Cross(corners[(i + 1) % 4] - corners[i], p - corners[i]);
    bool allNeg = s[0] <= 0 && s[1] <= 0 && s[2] <= 0 && s[3] <= 0;
    bool allPos = s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0;
    return allNeg || allPos;
}

namespace {

UIFill FillOf(const UIDrawItem& item) {
    if (item.imageType != Image::Type::Filled) return UIFill::None;
    switch (item.fillMethod) {
        case Image::FillMethod::Horizontal: return UIFill::Horizontal;
        case Image::FillMethod::Vertical: return UIFill::Vertical;
        default: return UIFill::Radial360;  // the renderer draws 90- and 180-degree fills as full circles
    }
}

void AddToDrawList(const UIDrawItem& item, UIDrawList& list) {
    if (item.kind == UIDrawItem::Kind::Text) {
        UIText t;
        t.text = item.text;
        glm::vec2 lo = glm::min(glm::min(item.corners[0], item.corners[1]), glm::min(item.corners[2], item.corners[3]));
        glm::vec2 hi = glm::max(glm::max(item.corners[0], item.corners[1]), glm::max(item.corners[2], item.corners[3]));
        t.rect = Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        t.fontSize = item.fontSize;
        t.bold = item.fontStyle == FontStyle::Bold || item.fontStyle == FontStyle::BoldAndItalic;
        t.color = item.color;
        float ax = AnchorX(item.alignment), ay = AnchorYFromTop(item.alignment);
        t.align = ax == 0.0f ? UITextAlign::Left : ax == 1.0f ? UITextAlign::Right : UITextAlign::Center;
        t.verticalAlign = ay == 0.0f   ? UITextVerticalAlign::Top
                          : ay == 1.0f ? UITextVerticalAlign::Bottom
                                       : UITextVerticalAlign::Middle;
        t.wrap = true;
        t.grayscale = item.grayscale;
        list.AddText(t);
        return;
    }
    UIQuad q;
    for (int i = 0; i < 4; ++i) q.corners[i] = item.drawCorners[i];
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
        q.effects.shinyRotation = item.shiny.rotation - 90.0f;  // the effect's angle is from the horizontal
        q.effects.shinyBrightness = std::clamp(item.shiny.brightness, 0.0f, 1.0f);
    }
    list.AddQuad(q);
}

}  // namespace

UISystem::UISystem() {
    Application& app = Application::Current();
    hookId = app.AddFrameHook(FrameStage::Render, [this] { Update(); }, kRenderHookOrder);
    // The renderer asks for the list while it builds the frame, after the update above.
    sourceId = RenderService::Of().AddUISource([this](UIDrawList& list) {
        for (std::size_t i = 0; i < order.size(); ++i) AddToDrawList(items[order[i]], list);
    });
}

UISystem::~UISystem() {
    if (auto* app = Application::TryCurrent()) {
        app->RemoveFrameHook(hookId);
        if (auto* render = app->FindService<RenderService>()) render->RemoveUISource(sourceId);
    }
}

void UISystem::Add(Canvas* canvas) {
    if (std::find(canvases.begin(), canvases.end(), canvas) != canvases.end()) return;
    canvas->registration = nextRegistration++;
    canvases.push_back(canvas);
}

void UISystem::Remove(Canvas* canvas) {
    canvases.erase(std::remove(canvases.begin(), canvases.end(), canvas), canvases.end());
}

void UISystem::LayoutRoot(Canvas& canvas, glm::vec2 screen) {
    RectTransform* rt = canvas.GetEntity()->GetRectTransform();
    float scale = 1.0f;
    if (auto* scaler = canvas.GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) scale = scaler->ScaleFor(screen);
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
    itemCount = 0;
    keys.clear();
    for (Canvas* canvas : canvases) {
        if (!canvas->isRootCanvas()) continue;
        RectTransform* rt = canvas->GetEntity()->GetRectTransform();
        if (!rt) {
            if (!canvas->warnedNoRect)
                Log::Warning("A canvas needs a RectTransform (create its entity with Entity::CreateUI).", canvas);
            canvas->warnedNoRect = true;
            continue;
        }
        LayoutRoot(*canvas, screen);
        // The root is placed by LayoutRoot: its children start from a parent "frame" of the screen.
        Frame top{LocalMatrix(*rt), rt->rect(), GroupState{}, canvas->sortingOrder, canvas->registration,
                  canvas->currentScale};
        Visit(canvas->GetEntity(), top);
    }
    order.resize(itemCount);
    for (std::size_t i = 0; i < itemCount; ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const Key &ka = keys[a], &kb = keys[b];
        if (ka.sortingOrder != kb.sortingOrder) return ka.sortingOrder < kb.sortingOrder;
        if (ka.bucket != kb.bucket) return ka.bucket < kb.bucket;
        return ka.sequence < kb.sequence;
    });
}

void UISystem::Visit(Entity* entity, const Frame& parent) {
    // One pass over the components sorts out what this entity is.
    Canvas* canvas = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
    UIEffect* effect = nullptr;
    UIShiny* shiny = nullptr;
    Graphic* graphics[4];
    int graphicCount = 0;
    Frame frame = parent;
    for (const auto& c : entity->Components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (!ui) continue;
        switch (ui->uiKind()) {
            case UIKind::Canvas: canvas = static_cast<Canvas*>(ui); break;
            case UIKind::CanvasGroup: {
                auto* g = static_cast<CanvasGroup*>(ui);
                if (!g->IsEnabled()) break;
                if (g->ignoreParentGroups) frame.groups = GroupState{};
                frame.groups.alpha *= g->alpha;
                frame.groups.interactable = frame.groups.interactable && g->interactable;
                frame.groups.blocksRaycasts = frame.groups.blocksRaycasts && g->blocksRaycasts;
                break;
            }
            case UIKind::Graphic:
                if (ui->IsEnabled() && graphicCount < 4) graphics[graphicCount++] = static_cast<Graphic*>(ui);
                break;
            case UIKind::LayoutGroup:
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
        }
    }
    bool isRoot = false;
    if (canvas) {
        if (!canvas->IsEnabled()) return;  // a disabled canvas hides its whole tree
        isRoot = canvas->isRootCanvas();
        canvas->currentScale = frame.canvasScale;
        if (!isRoot && canvas->overrideSorting) {
            frame.sortingOrder = canvas->sortingOrder;
            frame.bucket = canvas->registration;
        }
    }
    RectTransform* rt = entity->GetRectTransform();
    Rect rect = parent.rect;
    if (isRoot) {
        frame.matrix = parent.matrix;  // already this canvas's own matrix
    } else {
        if (rt) {
            if (fitter && layoutGroup) {
                glm::vec2 preferred = layoutGroup->PreferredSize(*rt);
                glm::vec2 span = parent.rect.size() * (rt->anchorMax - rt->anchorMin);
                if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.x = preferred.x - span.x;
                if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize) rt->sizeDelta.y = preferred.y - span.y;
            }
            // The same placement as RectTransform::ApplyLayout, from the parent rectangle we already have.
            glm::vec2 size = parent.rect.size() * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
            rect = Rect{-rt->pivot.x * size.x, -rt->pivot.y * size.y, size.x, size.y};
            glm::vec2 anchorPoint = rt->anchorMin + (rt->anchorMax - rt->anchorMin) * rt->pivot;
            glm::vec2 local = parent.rect.min() + parent.rect.size() * anchorPoint + rt->anchoredPosition;
            rt->localPosition.x = local.x;
            rt->localPosition.y = local.y;
        }
        frame.matrix = parent.matrix * LocalMatrix(*entity->GetTransform());
    }
    if (rt && layoutGroup) layoutGroup->SetLayout(*rt);
    if (rt)
        for (int i = 0; i < graphicCount; ++i) AddGraphic(*graphics[i], rect, frame, effect, shiny);
    frame.rect = rect;
    for (const auto& child : entity->Children())
        if (child->activeSelf()) Visit(child.get(), frame);
}

void UISystem::AddGraphic(Graphic& graphic, const Rect& r, const Frame& frame, const UIEffect* effect,
                          const UIShiny* shiny) {
    if (itemCount == items.size()) items.emplace_back();
    UIDrawItem& item = items[itemCount];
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
    item.sprite = nullptr;
    item.text.clear();
    graphic.FillDrawItem(item, frame.canvasScale);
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
    for (std::size_t i = order.size(); i-- > 0;) {
        const UIDrawItem& item = items[order[i]];
        if (item.raycastTarget && item.blocksRaycasts && item.Contains(p) && item.graphic.Get()) return &item;
    }
    return nullptr;
}

void UISystem::RaycastAll(glm::vec2 p, std::vector<const UIDrawItem*>& out) const {
    out.clear();
    for (std::size_t i = order.size(); i-- > 0;) {
        const UIDrawItem& item = items[order[i]];
        if (item.raycastTarget && item.blocksRaycasts && item.Contains(p) && item.graphic.Get()) out.push_back(&item);
    }
}

}  // namespace Engine::UI
