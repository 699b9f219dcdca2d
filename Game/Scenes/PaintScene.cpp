/*
 * Builds a scene with two cards: one whose foil is rubbed off a picture, and one that takes paint
 * between its paper and its outline. An interaction tool raises events as it is used; the driver
 * component listens to them, finds the card the tool's ray hit and has that card's brush tool
 * erase or paint. Each card bundles a collider, a paint tool and its job, and starting a job also
 * records a checkpoint that the buttons can return to. The templates are registered before the
 * scene is put together, since the stars' template is loaded by name.
 */
#include "Game/Scenes/PaintScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "Trellis/InteractionTool/InteractionTool.h"
#include "Trellis/InteractionTool/InteractionToolController.h"
#include "Trellis/ScratchAndPaint/Brush.h"
#include "Trellis/ScratchAndPaint/Brush3D.h"
#include "Trellis/ScratchAndPaint/BrushShaders.h"
#include "Trellis/ScratchAndPaint/BrushTool.h"
#include "Trellis/ScratchAndPaint/LayerTextureView.h"
#include "Trellis/ScratchAndPaint/PaintData.h"
#include "Trellis/ScratchAndPaint/PaintTool.h"
#include "Trellis/ScratchAndPaint/ScratchAndPaintSettings.h"
#include "Trellis/ScratchAndPaint/ToolData.h"

namespace {

using Engine::Entity;
using Engine::Transform;
namespace Tool = Marlow::Trellis::InteractionTool;
namespace Paint = Marlow::Trellis::ScratchAndPaint;

constexpr glm::vec2 Reference{540.0f, 960.0f};
constexpr float CardSize = 3.2f;                 // world units; the camera shows 10 units of height
// With 3.2 units a side this card covers y from 0.4 to 3.6 and the one below from -3.2 to 0, so
// 0.4 units stay free between them.
constexpr glm::vec3 ScratchCardAt{0.0f, 2.0f, 0.0f};
constexpr glm::vec3 PaintCardAt{0.0f, -1.6f, 0.0f};
// RegisterTemplates files the brush under this name; BuildPaintScene itself instantiates whichever
// controller the Brush tool's data refers to.
constexpr const char* BrushTemplate = "Prefabs/Paint Brush";
constexpr const char* StarTemplate = "Prefabs/Paint Star";
const Engine::Color Ink{0.45f, 0.16f, 0.30f, 1.0f};
const std::array<Engine::Color, 3> Swatches{{{0.96f, 0.36f, 0.58f, 1.0f}, {1.0f, 0.72f, 0.18f, 1.0f}, {0.22f, 0.70f, 0.78f, 1.0f}}};

// Plays the two cards: the interaction tool's hit says which card is under the brush, the card's paint
// tool records the point, and strokes join each recorded point to the one before.
class PaintSceneDriver : public Engine::Component {
public:
    struct Card {
        Engine::Ref<Engine::Collider> collider;
        Engine::Ref<Paint::PaintTool> paintTool;
        // Kept so that ResetCards can hand the same job to the paint tool again.
        Paint::PaintData job;
        bool scratch = false;
    };

    Engine::Ref<Tool::InteractionTool> tool;
    // Index 0 is the scratch card and 1 the painted one; SetColour counts on that order.
    std::array<Card, 2> cards;

    // Gives both cards their jobs before listening, so the first stroke finds them set up; this
    // happens even without a tool. The stop and stop-moving events both end a stroke.
    void Start() override {
        for (Card& card : cards) StartJob(card);
        if (!tool) return;
        tool->OnStartInteraction.AddListener(this, &PaintSceneDriver::Stroke);
        tool->OnInteract.AddListener(this, &PaintSceneDriver::Stroke);
        tool->OnStopInteraction.AddListener(this, &PaintSceneDriver::EndStroke);
        tool->OnStopMoving.AddListener(this, &PaintSceneDriver::EndStroke);
    }

    // Takes back the same four pairs that Start added. They are bound to this object, and a tool
    // that outlived it would otherwise still hold them.
    void OnDestroy() override {
        if (!tool) return;
        tool->OnStartInteraction.RemoveListener(this, &PaintSceneDriver::Stroke);
        tool->OnInteract.RemoveListener(this, &PaintSceneDriver::Stroke);
        tool->OnStopInteraction.RemoveListener(this, &PaintSceneDriver::EndStroke);
        tool->OnStopMoving.RemoveListener(this, &PaintSceneDriver::EndStroke);
    }

    // Remembers the colour even when the card has no brush to set, so StartJob can apply it later.
    void SetColour(const Engine::Color& colour) {
        if (Paint::PaintTool* paint = cards[1].paintTool.Get(); paint && paint->BrushTool) paint->BrushTool->SetPaint(colour);
        colourNow = colour;
    }
    // Saves both cards at once, so Restore brings them back to the same moment.
    void Checkpoint() {
        for (Card& card : cards)
            if (card.paintTool) card.paintTool->MakeCheckpoint();
    }
    void Restore() {
        for (Card& card : cards)
            if (card.paintTool) card.paintTool->RestoreCheckpoint();
    }
    void ResetCards() {
        for (Card& card : cards) {
            if (!card.paintTool) continue;
            // StartJob has to follow the reset: it loads the job again, reapplies the chosen
            // colour and makes the fresh state the new checkpoint.
            card.paintTool->ResetTool();
            StartJob(card);
        }
    }

private:
    // Sets the job up and keeps its first state as the checkpoint, so RESTORE never goes past it.
    void StartJob(Card& card) {
        Paint::PaintTool* paint = card.paintTool.Get();
        if (!paint) return;
        paint->SetPaintData(card.job);
        // The scratch card only erases, so it gets no colour. The checkpoint comes last, once the
        // job and the colour are in place.
        if (!card.scratch) paint->BrushTool->SetPaint(colourNow);
        paint->MakeCheckpoint();
    }

    // Handles both the start and each further step. The first point on a card makes a dot, from
    // and point being equal; later ones make a segment from the last recorded point.
    void Stroke() {
        const Engine::RaycastHit& hit = tool->InteractionHit;
        int index = -1;
        // A card without a collider is skipped; otherwise an empty hit could match an empty
        // reference.
        for (int i = 0; i < static_cast<int>(cards.size()); ++i)
            if (cards[i].collider && hit.collider == cards[i].collider) index = i;
        // Off the cards the stroke ends, so coming back on starts a new dot instead of a line
        // across the gap.
        if (index < 0) {
            EndStroke();
            return;
        }
        Card& card = cards[index];
        Paint::PaintTool* paint = card.paintTool.Get();
        if (!paint || !paint->BrushTool) return;
        const glm::vec2 point = paint->lastPaintPoint;
        const Paint::PaintToolSettings* settings = paint->paintToolSettings.Get();
        // Without settings both limits are 0, and since neither difference is below zero no point
        // is held back.
        const float distance = settings ? settings->PaintDistance : 0.0f;
        const float interval = settings ? settings->PaintInterval : 0.0f;
        const float now = static_cast<float>(Engine::Time::time());
        glm::vec2 from = point;
        if (strokeCard == index) {
            // Either limit is enough to skip a point, and a skipped point is not recorded, so no
            // gap appears. With a distance of 4 and points at 0, 3 and 5 along a line, 3 is
            // dropped and 5 is joined to 0.
            if (glm::distance(point, lastPoint) < distance || now - lastStrokeTime < interval) return;
            from = lastPoint;
        }
        if (card.scratch) {
            paint->BrushTool->Erase(from, point);
            // The 3D brush gets the hit's position in the world rather than the paint point. Only
            // the scratch card is built with such a brush.
            if (settings && settings->Painting3D) paint->BrushTool->Paint3D(hit.point);
        } else {
            paint->BrushTool->Paint(from, point);
        }
        strokeCard = index;
        lastPoint = point;
        lastStrokeTime = now;
    }

    // Forgetting the card is enough: lastPoint and lastStrokeTime are read only while strokeCard
    // matches the card hit.
    void EndStroke() { strokeCard = -1; }

    int strokeCard = -1;
    glm::vec2 lastPoint{0.0f};
    float lastStrokeTime = 0.0f;
    Engine::Color colourNow = Swatches[0];
};

// A square centred on the entity, 1.6 units each way, with normals towards the camera at negative
// z. The corners run bottom left, top left, top right, bottom right; positions and uv share that
// order, so uv (0, 0) lies at the bottom left.
std::shared_ptr<const Engine::Mesh> CardQuad() {
    auto mesh = std::make_shared<Engine::Mesh>();
    const float h = CardSize * 0.5f;
    mesh->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    mesh->normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    return mesh;
}

// A picture filling a card (or `fill` of it), drawn in the given order.
void CardPicture(const std::string& name, const std::string& sprite, const glm::vec3& at, int order, float fill = 1.0f) {
    Entity* entity = Entity::Create(name);
    entity->GetTransform()->localPosition = at;
    auto* renderer = entity->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = Engine::Resources::Load<Engine::Sprite>(sprite);
    renderer->sortingOrder = order;
    // Scales by width, so the sprite's proportions are kept: at a fill of 0.98 it becomes 3.136
    // units wide. A missing sprite leaves the scale alone, as there is no size to divide by.
    if (renderer->sprite) entity->GetTransform()->localScale = glm::vec3(fill * CardSize / renderer->sprite->size().x);
}

// A card that is painted: its layer view, the quad the tool's rays hit, the brush tool and the paint tool.
Paint::PaintTool* PaintedCard(const std::string& name, const glm::vec3& at, int order, Tool::InteractionTool* tool,
                              Paint::Brush3D* brush3D) {
    Entity* card = Entity::Create(name);
    card->GetTransform()->localPosition = at;
    card->AddComponent<Engine::SpriteRenderer>()->sortingOrder = order;
    auto* view = card->AddComponent<Paint::LayerTextureView>();
    // The view and the quad share CardSize, so the paint shows where the rays hit.
    view->WorldSize = CardSize;
    card->AddComponent<Engine::MeshCollider>()->SetSharedMesh(CardQuad());

    // Makes one brush on its own child of the card. Painting and erasing brushes differ only in
    // their shader.
    auto brush = [card](const char* brushName, bool erase) {
        auto* b = Entity::Create(brushName, card->GetTransform())->AddComponent<Paint::Brush>();
        b->PaintShader = erase ? Paint::BrushShaders::Erase() : Paint::BrushShaders::Paint();
        return b;
    };
    auto* brushTool = card->AddComponent<Paint::BrushTool>();
    // The cards show at about 300 pixels: 512-texel layers are sharp there and a quarter of the work.
    brushTool->OverrideGlobalSettings = true;
    brushTool->CustomSettings = Engine::Resources::Load<Paint::ScratchAndPaintSettings>("Data/Scratch and Paint/Paint Scene Settings");
    brushTool->PaintBrush.Reset(brush("Paint Brush", false));
    brushTool->EraseBrush.Reset(brush("Erase Brush", true));
    brushTool->StencilPaintBrush.Reset(brush("Stencil Paint Brush", false));
    brushTool->StencilEraseBrush.Reset(brush("Stencil Erase Brush", true));
    // Null for the painted card, which has no stars.
    brushTool->Brush3D.Reset(brush3D);

    auto* paint = card->AddComponent<Paint::PaintTool>();
    paint->BrushTool.Reset(brushTool);
    paint->InteractionTool.Reset(tool);
    view->SetLayer(brushTool->GetPaintTexture());
    return paint;
}

// Registers builders, not entities: each lambda builds a separate set under the parent it is
// given. BuildPaintScene finds "Pivot" and "Sparkles" by name, so renaming them here means
// changing it there.
void RegisterTemplates() {
    Engine::Templates::Register(BrushTemplate, [](Transform* parent) {
        Entity* root = Entity::Create("Paint Brush", parent);
        root->AddComponent<Tool::InteractionToolController>();
        Entity* pivot = Entity::Create("Pivot", root->GetTransform());
        // The tip scrubs while the brush works (the shared tool controller moves "Tip" under the animator).
        auto* animator = pivot->AddComponent<Engine::Animator>();
        animator->SetRuntimeAnimatorController(
            Engine::Resources::Load<Engine::AnimatorController>("animation/tools/InteractionTool.controller"));
        Entity* tip = Entity::Create("Tip", pivot->GetTransform());
        Entity* picture = Entity::Create("Brush Picture", tip->GetTransform());
        auto* renderer = picture->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite = Engine::Resources::Load<Engine::Sprite>("art/paint/Brush.svg");
        renderer->sortingOrder = 20;
        // The tip (the picture's bottom centre) sits on the tool's point.
        picture->GetTransform()->localScale = glm::vec3(0.55f);
        // The offset is scaled by hand: 1.28 * 0.55 = 0.704 units up. Changing the 0.55 above
        // without this one would move the tip off the point.
        picture->GetTransform()->localPosition = {0.0f, 1.28f * 0.55f, 0.0f};
        auto* sparkles = Entity::Create("Sparkles", root->GetTransform())->AddComponent<Engine::ParticleSystem>();
        sparkles->playOnAwake = false;
        sparkles->startSpeed = 0.6f;
        sparkles->startSize = 0.12f;
        sparkles->startLifetime = 0.5f;
        sparkles->rateOverTime = 24.0f;
        sparkles->shape = Engine::ParticleShape::Sphere;
        sparkles->shapeRadius = 0.1f;
        sparkles->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Particle.svg");
        sparkles->sortingOrder = 19;
        return root;
    });
    Engine::Templates::Register(StarTemplate, [](Transform* parent) {
        Entity* star = Entity::Create("Star", parent);
        // Out of the tool's rays: only the brush's passing reveals it.
        star->SetLayer(Engine::Layers::IgnoreRaycast);
        auto* renderer = star->AddComponent<Engine::SpriteRenderer>();
        renderer->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Star.svg");
        renderer->sortingOrder = 5;
        // Made inside the builder, so each star has a material of its own that can change without
        // altering the others.
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>("Star Preview"));
        // 0.7 units across, revealed by a brush passing within 0.3 units of its centre.
        const float scale = renderer->sprite ? 0.7f / renderer->sprite->size().x : 1.0f;
        star->GetTransform()->localScale = glm::vec3(scale);
        // The radius is in the star's local space, so it is divided by the scale. For a sprite 2.8
        // units wide the scale is 0.25 and the radius 1.2, which is 0.3 units in the world.
        star->AddComponent<Engine::SphereCollider>()->radius = 0.3f / scale;
        auto* burst = Entity::Create("Burst", star->GetTransform())->AddComponent<Engine::ParticleSystem>();
        burst->playOnAwake = false;
        burst->loop = false;
        burst->duration = 0.6f;
        // No steady flow: the one burst sends out 14 particles at time 0, and without looping the
        // effect plays once per start.
        burst->rateOverTime = 0.0f;
        burst->bursts = {{0.0f, 14}};
        burst->startSpeed = 1.6f;
        burst->startSize = 0.14f;
        burst->startLifetime = 0.6f;
        burst->shape = Engine::ParticleShape::Sphere;
        burst->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Particle.svg");
        burst->sortingOrder = 6;
        return star;
    });
}

Entity* UI(const std::string& name, Transform* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
    Entity* entity = Entity::CreateUI(name, parent);
    Engine::RectTransform* rect = entity->GetRectTransform();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = size;
    rect->anchoredPosition = offset;
    return entity;
}

void Label(Transform* parent, const std::string& text, int size, Engine::Color color) {
    Entity* entity = Entity::CreateUI("Label", parent);
    Engine::RectTransform* rect = entity->GetRectTransform();
    // Corner anchors and no extra size make the text fill its parent.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    auto* label = entity->AddComponent<Engine::UI::Text>();
    label->text = text;
    label->fontSize = size;
    label->fontStyle = Engine::UI::FontStyle::Bold;
    label->alignment = Engine::UI::TextAnchor::MiddleCenter;
    label->color = color;
    label->raycastTarget = false;
}

// The text is also the entity's name. At 164 units wide and 180 apart, the row of three leaves 16
// units between buttons.
template <typename F>
void TextButton(Transform* parent, const std::string& text, glm::vec2 offset, F onClick) {
    Entity* entity = UI(text, parent, {0.5f, 0.0f}, {164.0f, 62.0f}, offset);
    auto* image = entity->AddComponent<Engine::UI::Image>();
    image->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Button.svg");
    auto* button = entity->AddComponent<Engine::UI::Button>();
    button->targetGraphic.Reset(image);
    button->onClick.AddListener(onClick);
    Label(entity->GetTransform(), text, 19, {1, 1, 1, 1});
}

}  // namespace

void BuildPaintScene(Engine::Scene& scene) {
    Engine::ConstructionScope scope;
    RegisterTemplates();

    Entity* cameraEntity = Entity::Create("Main Camera", &scene);
    cameraEntity->SetTag("MainCamera");
    cameraEntity->GetTransform()->localPosition = {0.0f, 0.0f, -10.0f};
    auto* camera = cameraEntity->AddComponent<Engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = {0.99f, 0.93f, 0.95f, 1.0f};

    auto* tool = Entity::Create("Interaction Tool")->AddComponent<Tool::InteractionTool>();
    tool->useCustomToolBehaviourSettings = true;
    tool->interactionToolSettings =
        Engine::Resources::Load<Tool::InteractionToolBehaviourSettings>("Data/Scratch and Paint/Paint Scene Tool");

    Engine::Ref<Paint::ToolData> scratchTool = Engine::Resources::Load<Paint::ToolData>("Data/Scratch and Paint/Tools/Scratch");
    Engine::Ref<Paint::ToolData> brushTool = Engine::Resources::Load<Paint::ToolData>("Data/Scratch and Paint/Tools/Brush");

    // The visible tool, from the tool's data, wearing the scene's pose.
    if (brushTool && brushTool->InteractionToolController) {
        if (auto* controller = Engine::Instantiate<Tool::InteractionToolController>(brushTool->InteractionToolController)) {
            controller->OverrideGlobalSettings = true;
            controller->CustomSettings =
                Engine::Resources::Load<Tool::InteractionToolPositionSettings>("Data/Scratch and Paint/Paint Scene Tool Pose");
            if (Transform* pivot = controller->GetTransform()->Find("Pivot")) {
                controller->InteractRotationPivot.Reset(pivot);
                controller->InteractionAnimator.Reset(pivot->GetEntity()->GetComponent<Engine::Animator>());
            }
            if (Transform* sparkles = controller->GetTransform()->Find("Sparkles"))
                controller->InteractionParticles.Reset(sparkles->GetEntity()->GetComponent<Engine::ParticleSystem>());
            controller->interactionTool.Reset(tool);
        }
    }

    // A little inside the foil, so its rounded corners stay covered.
    CardPicture("Scratch Picture", "art/paint/ScratchPicture.svg", ScratchCardAt, 0, 0.98f);
    Entity* props = Entity::Create("Stars");
    // The star brush and the scratch card need each other: PaintedCard takes the brush, and the
    // brush takes the card's transform once the card exists.
    auto* brush3D = Entity::Create("Star Brush")->AddComponent<Paint::Brush3D>();
    brush3D->PropsTransform.Reset(props->GetTransform());
    Paint::PaintTool* scratch = PaintedCard(ScratchCardName, ScratchCardAt, 2, tool, brush3D);
    brush3D->MeshTransform.Reset(scratch->GetTransform());

    // Paper at order 0, paint at 1 and outline at 3, so the paint covers the paper while the lines
    // stay visible on top.
    CardPicture("Paint Paper", "art/paint/PaintPaper.svg", PaintCardAt, 0);
    Paint::PaintTool* painted = PaintedCard(PaintCardName, PaintCardAt, 1, tool, nullptr);
    CardPicture("Paint Outline", "art/paint/PaintOutline.svg", PaintCardAt, 3);

    auto* driver = Entity::Create("Paint Scene")->AddComponent<PaintSceneDriver>();
    driver->tool.Reset(tool);
    PaintSceneDriver::Card& scratchCard = driver->cards[0];
    // Stroke compares this with the collider the ray hit, so it has to be the one on the paint
    // tool's own card.
    scratchCard.collider.Reset(scratch->GetComponent<Engine::MeshCollider>());
    scratchCard.paintTool.Reset(scratch);
    scratchCard.scratch = true;
    scratchCard.job.ToolData = scratchTool;
    scratchCard.job.PaintTexture = Engine::Resources::Load<Engine::Sprite>("art/paint/ScratchFoil.svg");
    PaintSceneDriver::Card& paintCard = driver->cards[1];
    paintCard.collider.Reset(painted->GetComponent<Engine::MeshCollider>());
    paintCard.paintTool.Reset(painted);
    paintCard.job.ToolData = brushTool;
    paintCard.job.PaintTexture = Engine::Resources::Load<Engine::Sprite>("art/paint/PaintDesign.svg");
    // Stars hidden under the foil, in the card's own space, facing the camera.
    const float q = CardSize * 0.3f;
    // With q = 0.96 the stars' centres stay within 0.96 of the card's middle each way. Half a star
    // adds 0.35, giving 1.31, inside the card's 1.6. The -0.05 brings them slightly towards the
    // camera, and the four normals pair with the four positions.
    brush3D->Setup({{-q, q, -0.05f}, {q, q * 0.8f, -0.05f}, {-q * 0.9f, -q, -0.05f}, {q, -q, -0.05f}},
                   std::vector<glm::vec3>(4, glm::vec3(0.0f, 0.0f, -1.0f)), Engine::Resources::Load<Engine::Template>(StarTemplate),
                   false);

    Entity* root = Entity::CreateUI("UI");
    root->AddComponent<Engine::UI::Canvas>()->sortingOrder = 0;
    auto* scaler = root->AddComponent<Engine::UI::CanvasScaler>();
    scaler->uiScaleMode = Engine::UI::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Reference;
    scaler->matchWidthOrHeight = 0.5f;
    Entity* title = UI("Title", root->GetTransform(), {0.5f, 1.0f}, {520.0f, 70.0f}, {0.0f, -50.0f});
    Label(title->GetTransform(), "SCRATCH & PAINT", 40, Ink);

    // Handlers keep a Ref, so a click after the driver has gone is ignored.
    Engine::Ref<PaintSceneDriver> driverRef(driver);
    for (std::size_t i = 0; i < Swatches.size(); ++i) {
        // Stacked up from the lower left corner with centres at y 460, 370 and 280; 72 units tall
        // leaves 18 between them.
        Entity* swatch = UI("Swatch " + std::to_string(i + 1), root->GetTransform(), {0.0f, 0.0f}, {72.0f, 72.0f},
                            {52.0f, 460.0f - 90.0f * static_cast<float>(i)});
        auto* image = swatch->AddComponent<Engine::UI::Image>();
        image->sprite = Engine::Resources::Load<Engine::Sprite>("art/paint/Swatch.svg");
        image->color = Swatches[i];
        auto* button = swatch->AddComponent<Engine::UI::Button>();
        button->targetGraphic.Reset(image);
        const Engine::Color colour = Swatches[i];
        button->onClick.AddListener([driverRef, colour] {
            if (driverRef) driverRef->SetColour(colour);
        });
    }
    TextButton(root->GetTransform(), "CHECKPOINT", {-180.0f, 70.0f}, [driverRef] {
        if (driverRef) driverRef->Checkpoint();
    });
    TextButton(root->GetTransform(), "RESTORE", {0.0f, 70.0f}, [driverRef] {
        if (driverRef) driverRef->Restore();
    });
    TextButton(root->GetTransform(), "RESET", {180.0f, 70.0f}, [driverRef] {
        if (driverRef) driverRef->ResetCards();
    });
}
