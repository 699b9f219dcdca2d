/*
 * Builds the gesture hints in code and moves them to where a gesture should be shown.
 * BuildTutorialHints creates one hint per gesture under the manager's entity and hands each to the
 * manager's matching reference. BuildHint gives a hint its canvas, animator and a central "Anchor"
 * child that carries the pictures. TutorialAnchor later finds that child by name, and
 * PlaceTutorialAt moves it, so the pictures move with it.
 */
#include "Game/UI/TutorialHints.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/ConstructionScope.h"
#include "engine/core/Entity.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

using Marlow::Trellis::UI::Tutorial;
using Marlow::Trellis::UI::TutorialManager;

namespace {

// Anchors on the parent's corners with a zero sizeDelta make the rectangle exactly the parent's,
// and it follows when the parent is resized. The central pivot puts the local origin in the
// middle, which PlaceTutorialAt relies on.
void Stretch(Engine::RectTransform* rect) {
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = {0.0f, 0.0f};
    rect->sizeDelta = {0.0f, 0.0f};
}

// A picture centred on the anchor, or with its pivot at `pivot` of the picture (the hand's fingertip).
void AddPicture(Engine::Transform* anchor, const std::string& name, const std::string& sprite, glm::vec2 size,
                glm::vec2 pivot = {0.5f, 0.5f}) {
    Engine::Entity* entity = Engine::Entity::CreateUI(name, anchor);
    Engine::RectTransform* rect = entity->GetRectTransform();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // A pivot is a fraction counted from the bottom left, while the fingertip is measured from the
    // top left: (84 / 200, 1 - 12 / 200) gives (0.42, 0.94).
    rect->pivot = pivot;
    // With both anchors on one point, sizeDelta is the picture's full size.
    rect->sizeDelta = size;
    auto* image = entity->AddComponent<Engine::UI::Image>();
    image->sprite = Engine::Resources::Load<Engine::Sprite>(sprite);
    image->raycastTarget = false;
}

// The gesture string names both the entity and the controller file: "Tap" gives "TapTutorial" and
// animation/tutorial/Tap.controller, so it must match the content's spelling.
Tutorial* BuildHint(Engine::Transform* parent, const std::string& gesture) {
    Engine::ConstructionScope scope;  // fields set before the hint hides itself in Awake
    Engine::Entity* entity = Engine::Entity::CreateUI(gesture + "Tutorial", parent);
    Stretch(entity->GetRectTransform());
    auto* canvas = entity->AddComponent<Engine::UI::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = TutorialSortingOrder;
    auto* group = entity->AddComponent<Engine::UI::CanvasGroup>();
    group->blocksRaycasts = false;  // a hint shows where to tap; it never takes the tap
    group->interactable = false;
    auto* animator = entity->AddComponent<Engine::Animator>();
    animator->SetRuntimeAnimatorController(
        Engine::Resources::Load<Engine::AnimatorController>("animation/tutorial/" + gesture + ".controller"));

    // TutorialAnchor looks this child up by name; renaming it here alone would make that lookup
    // return null.
    Engine::Entity* anchor = Engine::Entity::CreateUI("Anchor", entity->GetTransform());
    Engine::RectTransform* rect = anchor->GetRectTransform();
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0.0f, 0.0f};
    AddPicture(anchor->GetTransform(), "Ring", "art/tutorial/TapRing.svg", {130.0f, 130.0f});
    AddPicture(anchor->GetTransform(), "DotA", "art/tutorial/TrailDot.svg", {46.0f, 46.0f});
    AddPicture(anchor->GetTransform(), "DotB", "art/tutorial/TrailDot.svg", {46.0f, 46.0f});
    // The fingertip is at (84, 12) of the 200 x 200 picture.
    AddPicture(anchor->GetTransform(), "Hand", "art/tutorial/Hand.svg", {150.0f, 150.0f}, {0.42f, 0.94f});
    // Added last, when the canvas, group, animator and pictures are already in place.
    return entity->AddComponent<Tutorial>();
}

}  // namespace

TutorialManager* BuildTutorialHints(Engine::Transform* parent) {
    Engine::Entity* entity = Engine::Entity::CreateUI("Tutorials", parent);
    Stretch(entity->GetRectTransform());
    auto* manager = entity->AddComponent<TutorialManager>();
    manager->SinTutorial.Reset(BuildHint(entity->GetTransform(), "Sin"));
    manager->InfinityTutorial.Reset(BuildHint(entity->GetTransform(), "Infinity"));
    manager->TapTutorial.Reset(BuildHint(entity->GetTransform(), "Tap"));
    manager->SwipeDownTutorial.Reset(BuildHint(entity->GetTransform(), "SwipeDown"));
    manager->SwipeUpTutorial.Reset(BuildHint(entity->GetTransform(), "SwipeUp"));
    manager->PinchTutorial.Reset(BuildHint(entity->GetTransform(), "Pinch"));
    manager->TinderTutorial.Reset(BuildHint(entity->GetTransform(), "Tinder"));
    manager->PointTutorial.Reset(BuildHint(entity->GetTransform(), "Point"));
    return manager;
}

// Null when the hint has no "Anchor" child; PlaceTutorialAt then leaves the hint as it is.
Engine::RectTransform* TutorialAnchor(Tutorial& tutorial) {
    Engine::Entity* anchor = tutorial.GetEntity()->FindChild("Anchor");
    return anchor ? anchor->GetRectTransform() : nullptr;
}

void PlaceTutorialAt(Tutorial& tutorial, glm::vec2 screen) {
    Engine::RectTransform* anchor = TutorialAnchor(tutorial);
    if (!anchor) return;
    // The conversion below reads the hint's transform, so pending layout has to be applied first.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // The anchor sits at the middle of the hint's rectangle, so its anchored position is the point in the
    // hint's own space.
    const glm::vec3 local = tutorial.GetTransform()->InverseTransformPoint({screen.x, screen.y, 0.0f});
    // For a hint filling a 1000 x 2000 screen at canvas scale 2, the point (700, 1400) is (200,
    // 400) pixels from the middle, so the anchor goes to (100, 200).
    anchor->anchoredPosition = {local.x, local.y};
}
