#include "Game/Girl/GirlTemplates.h"

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "Game/Girl/GirlController.h"
#include "Game/Girl/GirlSFXPlayer.h"

namespace {

constexpr float PixelsPerUnit = 100.0f;

// A point of the 600 x 900 art frame (pixels, y down) in units from the frame's centre (y up).
glm::vec3 FramePoint(float x, float y) { return {(x - 300.0f) / PixelsPerUnit, (450.0f - y) / PixelsPerUnit, 0.0f}; }

// The face in the art frame (pixels, y down): ears at x 134 and 466, tiara top at y 52, chin at 528.
constexpr float FaceLeft = 134.0f, FaceRight = 466.0f, FaceTop = 50.0f, FaceBottom = 530.0f;

// The neck, where the head turns.
const glm::vec3 HeadPivotPoint = FramePoint(300, 560);

enum class Art { Girl, Common, Tool };
enum class Parent { Rig, Head };

// One picture layer, back to front (the art's drawing order).
struct Layer {
    const char* name;  // entity name, and file name unless file is given
    Art art;
    Parent parent;
    bool shownAtStart = true;  // a makeover's result starts hidden
    // Dirt shows only where the level paints it: until then the layer draws a blank picture of the
    // same frame, so a girl never wears dirt that no tile of her level can clean.
    bool paintedByLevel = false;
};

const Layer Layers[] = {
    {"HairBack", Art::Girl, Parent::Head},
    {"Body", Art::Girl, Parent::Rig},
    {"Necklace", Art::Common, Parent::Rig, false},
    {"Head", Art::Girl, Parent::Head},
    {"Freckles", Art::Girl, Parent::Head},
    {"Blush_L", Art::Common, Parent::Head, false},
    {"Blush_R", Art::Common, Parent::Head, false},
    {"Dirty_Cheeks_L", Art::Common, Parent::Head, true, true},
    {"Dirty_Cheeks_R", Art::Common, Parent::Head, true, true},
    {"EyesBase", Art::Girl, Parent::Head},
    {"Eyeshadow_L", Art::Common, Parent::Head, false},
    {"Eyeshadow_R", Art::Common, Parent::Head, false},
    {"Dirty_Eyes_L", Art::Common, Parent::Head, true, true},
    {"Dirty_Eyes_R", Art::Common, Parent::Head, true, true},
    {"Eyebrows", Art::Girl, Parent::Head},
    {"Dirty_Eyebrows_L", Art::Common, Parent::Head, true, true},
    {"Dirty_Eyebrows_R", Art::Common, Parent::Head, true, true},
    {"LipsBase", Art::Girl, Parent::Head},
    {"Lipstick", Art::Common, Parent::Head, false},
    {"Dirty_Lipstick", Art::Common, Parent::Head, true, true},
    {"Moustache", Art::Common, Parent::Head, true, true},
    {"HairFront", Art::Girl, Parent::Head},
    {"HairStyled", Art::Girl, Parent::Head, false},
    {"Earrings", Art::Common, Parent::Head, false},
    {"Tiara", Art::Common, Parent::Head, false},
};

// A tool prop and the frame point it works on, which it pivots about.
struct Tool {
    const char* name;
    glm::vec2 workingPoint;
};

const Tool Tools[] = {
    {"Wax", {300, 428}},      {"Tweezers", {338, 292}}, {"Cotton", {388, 414}},    {"Lipstick", {334, 458}},
    {"Eyeshadow", {236, 318}}, {"Blush", {212, 414}},   {"Hairstyle", {196, 170}}, {"Sparkle", {300, 330}},
};

constexpr int ToolsSortingOrder = 100;

struct GirlArt {
    std::string_view name;
    bool freckles;
};

const GirlArt Girls[] = {{"Ava", true}, {"Mira", false}, {"Zoe", false}, {"Lena", false}};
static_assert(std::size(Girls) == GirlNames.size());

std::string ArtPath(Art art, std::string_view girl, const char* name) {
    switch (art) {
        case Art::Girl: return "art/girls/" + std::string(girl) + "/" + name + ".svg";
        case Art::Common: return std::string("art/girls/common/") + name + ".svg";
        case Art::Tool: return std::string("art/girls/tools/") + name + ".svg";
    }
    return {};
}

// An entity with the picture, drawn in the frame whose centre is `frameCentre` (local to the parent).
Engine::SpriteRenderer* AddPicture(const std::string& name, Engine::Transform* parent, const std::string& path,
                                   const glm::vec3& frameCentre, int sortingOrder,
                                   const std::shared_ptr<Engine::Material>& material) {
    Engine::Entity* entity = Engine::Entity::Create(name, parent);
    entity->GetTransform()->localPosition = frameCentre;
    // A missing picture leaves the renderer without a sprite; Resources logs the file.
    auto* renderer = entity->AddComponent<Engine::SpriteRenderer>(Engine::Resources::Load<Engine::Sprite>(path));
    renderer->sortingOrder = sortingOrder;
    renderer->SetSharedMaterial(material);
    return renderer;
}

Engine::Animator* AddAnimator(Engine::Entity* root, const char* controllerPath) {
    auto* animator = root->AddComponent<Engine::Animator>();
    // A broken controller file is logged by Resources and leaves the animator idle.
    animator->SetRuntimeAnimatorController(Engine::Resources::Load<Engine::AnimatorController>(controllerPath));
    return animator;
}

Engine::Entity* BuildGirl(const GirlArt& girl, Engine::Transform* parent) {
    Engine::Entity* root = Engine::Entity::Create(std::string(girl.name), parent);
    Engine::Entity* rig = Engine::Entity::Create("Rig", root->GetTransform());
    Engine::Entity* head = Engine::Entity::Create("HeadPivot", rig->GetTransform());
    head->GetTransform()->localPosition = HeadPivotPoint;

    auto material = std::make_shared<Engine::Material>("Girl " + std::string(girl.name), "Sprites/Default");
    GirlRenderers renderers;
    int sortingOrder = 0;
    for (const Layer& layer : Layers) {
        ++sortingOrder;
        if (std::string_view(layer.name) == "Freckles" && !girl.freckles) continue;
        const bool onHead = layer.parent == Parent::Head;
        Engine::SpriteRenderer* renderer =
            AddPicture(layer.name, (onHead ? head : rig)->GetTransform(),
                       layer.paintedByLevel ? ArtPath(Art::Common, girl.name, "Blank") : ArtPath(layer.art, girl.name, layer.name),
                       onHead ? -HeadPivotPoint : glm::vec3(0.0f), sortingOrder, material);
        if (!layer.shownAtStart) {
            renderer->color.a = 0.0f;
            renderer->GetEntity()->SetActive(false);
        }
        for (GirlSlot slot : AllGirlSlots)
            if (GirlSlotName(slot) == layer.name) renderers[slot] = renderer;
    }

    Engine::Entity* tools = Engine::Entity::Create("Tools", head->GetTransform());
    tools->GetTransform()->localPosition = -HeadPivotPoint;  // the frame's centre
    for (const Tool& tool : Tools) {
        const glm::vec3 point = FramePoint(tool.workingPoint.x, tool.workingPoint.y);
        Engine::Entity* pivot = Engine::Entity::Create(tool.name, tools->GetTransform());
        pivot->GetTransform()->localPosition = point;
        // Clips move, turn and scale Motion about the working point, by offsets from it.
        Engine::Entity* motion = Engine::Entity::Create("Motion", pivot->GetTransform());
        Engine::SpriteRenderer* prop = AddPicture("Prop", motion->GetTransform(), ArtPath(Art::Tool, girl.name, tool.name),
                                                  -point, ToolsSortingOrder, material);
        prop->color.a = 0.0f;
        pivot->SetActive(false);
    }

    auto* controller = root->AddComponent<GirlController>();
    Engine::Animator* master = AddAnimator(root, GirlMasterControllerPath);
    Engine::Animator* rigAnimator = AddAnimator(root, GirlRigControllerPath);
    Engine::Animator* toolsAnimator = AddAnimator(root, GirlToolsControllerPath);
    root->AddComponent<GirlSFXPlayer>();
    controller->Setup(master, rigAnimator, toolsAnimator, renderers);
    return root;
}

}  // namespace

Engine::Rect GirlFaceRect() {
    const glm::vec3 topLeft = FramePoint(FaceLeft, FaceTop), bottomRight = FramePoint(FaceRight, FaceBottom);
    return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

std::string GirlTemplatePath(std::string_view girlName) { return "Girls/" + std::string(girlName); }

void RegisterGirlTemplates() {
    for (const GirlArt& girl : Girls)
        Engine::Templates::Register(GirlTemplatePath(girl.name),
                                    [girl](Engine::Transform* parent) { return BuildGirl(girl, parent); });
}
