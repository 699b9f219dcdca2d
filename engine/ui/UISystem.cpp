#include "engine/ui/UISystem.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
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

UISystem::UISystem() {
    hookId = Application::Current().AddFrameHook(FrameStage::Render, [this] { Update(); }, kRenderHookOrder);
}

UISystem::~UISystem() {
    if (auto* app = Application::TryCurrent()) app->RemoveFrameHook(hookId);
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
        if (!canvas->GetEntity()->GetRectTransform()) {
            if (!canvas->warnedNoRect)
                Log::Warning("A canvas needs a RectTransform (create its entity with Entity::CreateUI).", canvas);
            canvas->warnedNoRect = true;
            continue;
        }
        LayoutRoot(*canvas, screen);
        const Transform& t = *canvas->GetTransform();
        Visit(canvas->GetEntity(), LocalMatrix(t), GroupState{}, canvas->sortingOrder, canvas->registration,
              canvas->currentScale);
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

void UISystem::Visit(Entity* entity, const glm::mat4& parentMatrix, GroupState groups, int sortingOrder, int bucket,
                     float canvasScale) {
    RectTransform* rt = entity->GetRectTransform();
    bool isRoot = false;
    if (Canvas* canvas = entity->GetComponent<Canvas>()) {
        if (!canvas->IsEnabled()) return;  // a disabled canvas hides its whole tree
        isRoot = canvas->isRootCanvas();
        canvas->currentScale = canvasScale;
        if (!isRoot && canvas->overrideSorting) {
            sortingOrder = canvas->sortingOrder;
            bucket = canvas->registration;
        }
    }
    for (const auto& c : entity->Components()) {
        auto* g = dynamic_cast<CanvasGroup*>(c.get());
        if (!g || !g->IsEnabled()) continue;
        if (g->ignoreParentGroups) groups = GroupState{};
        groups.alpha *= g->alpha;
        groups.interactable = groups.interactable && g->interactable;
        groups.blocksRaycasts = groups.blocksRaycasts && g->blocksRaycasts;
    }
    glm::mat4 matrix = parentMatrix;
    if (!isRoot) {
        if (rt) {
            if (auto* fitter = entity->GetComponent<ContentSizeFitter>(); fitter && fitter->IsEnabled()) {
                if (auto* group = entity->GetComponent<LayoutGroup>()) {
                    glm::vec2 preferred = group->PreferredSize(*rt);
                    if (fitter->horizontalFit == ContentSizeFitter::FitMode::PreferredSize)
                        rt->SetSizeWithCurrentAnchors(true, preferred.x);
                    if (fitter->verticalFit == ContentSizeFitter::FitMode::PreferredSize)
                        rt->SetSizeWithCurrentAnchors(false, preferred.y);
                }
            }
            rt->ApplyLayout();
        }
        matrix = parentMatrix * LocalMatrix(*entity->GetTransform());
    }
    if (rt)
        if (auto* group = entity->GetComponent<LayoutGroup>(); group && group->IsEnabled()) group->SetLayout(*rt);
    for (const auto& c : entity->Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->IsEnabled() && rt) AddGraphic(*g, matrix, groups, sortingOrder, bucket, canvasScale);
    }
    for (const auto& child : entity->Children())
        if (child->activeSelf()) Visit(child.get(), matrix, groups, sortingOrder, bucket, canvasScale);
}

void UISystem::AddGraphic(Graphic& graphic, const glm::mat4& matrix, const GroupState& groups, int sortingOrder,
                          int bucket, float canvasScale) {
    if (itemCount == items.size()) items.emplace_back();
    UIDrawItem& item = items[itemCount];
    keys.push_back({sortingOrder, bucket, static_cast<int>(itemCount)});
    ++itemCount;

    RectTransform* rt = graphic.rectTransform();
    Rect r = rt->rect();
    const glm::vec2 local[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        item.corners[i] = glm::vec2(matrix * glm::vec4(local[i], 0.0f, 1.0f));
        item.drawCorners[i] = item.corners[i];
    }
    item.graphic.Reset(&graphic);
    item.color = graphic.color * graphic.tintColor();
    item.color.a *= groups.alpha;
    item.sortingOrder = sortingOrder;
    item.raycastTarget = graphic.raycastTarget;
    item.blocksRaycasts = groups.blocksRaycasts;
    item.interactable = groups.interactable;
    item.sprite = nullptr;
    item.text.clear();

    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        item.kind = UIDrawItem::Kind::Image;
        item.sprite = image->activeSprite();
        item.imageType = image->type;
        item.fillMethod = image->fillMethod;
        item.fillOrigin = image->fillOrigin;
        item.fillAmount = image->fillAmount();
        item.fillClockwise = image->fillClockwise;
        if (image->preserveAspect && item.sprite && item.sprite->rect.height > 0.0f)
            FitToAspect(item.corners, item.sprite->rect.width / item.sprite->rect.height, rt->pivot, item.drawCorners);
    } else if (auto* text = dynamic_cast<Text*>(&graphic)) {
        item.kind = UIDrawItem::Kind::Text;
        item.text = text->text;
        item.fontSize = static_cast<float>(text->fontSize) * canvasScale;
        item.fontStyle = text->fontStyle;
        item.alignment = text->alignment;
    }

    item.grayscale = 0.0f;
    item.shiny = UIShinyParams{};
    Entity* e = graphic.GetEntity();
    if (auto* effect = e->GetComponent<UIEffect>(); effect && effect->IsEnabled() &&
                                                    effect->effectMode == UIEffect::EffectMode::Grayscale)
        item.grayscale = std::clamp(effect->effectFactor, 0.0f, 1.0f);
    if (auto* shiny = e->GetComponent<UIShiny>(); shiny && shiny->IsEnabled())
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
