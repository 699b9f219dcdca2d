/*
 * Supplies two small UI prefabs as build functions and registers each under its path. A build
 * function creates a root under the given parent, adds its pictures and child entities, wires up
 * the components and returns the root. Nothing is built at registration.
 */
#include "Game/Scenes/UITemplates.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "Trellis/UI/PhaseProgress/LevelPhaseIndicator.h"

namespace {

// The marker is two layers: a background on the root and a highlight in a child. The indicator
// gets references to both images, so they must exist before it is wired.
Engine::Entity* BuildPhaseMarker(Engine::Transform* parent) {
    Engine::Entity* root = Engine::Entity::CreateUI("Phase Marker", parent);
    root->GetRectTransform()->sizeDelta = {64.0f, 64.0f};
    auto* background = root->AddComponent<Engine::UI::Image>();
    background->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/PhaseMarker.svg");
    background->raycastTarget = false;
    Engine::Entity* current = Engine::Entity::CreateUI("Current", root->GetTransform());
    Engine::RectTransform* rect = current->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    // Stretched anchors with no extra size keep the highlight exactly as large as the marker, even
    // if the root is resized.
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    auto* highlight = current->AddComponent<Engine::UI::Image>();
    highlight->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/PhaseMarkerCurrent.svg");
    highlight->raycastTarget = false;
    auto* indicator = root->AddComponent<Marlow::Trellis::Levels::LevelPhaseIndicator>();
    indicator->IndicatorBackgroundImage.Reset(background);
    indicator->CurrentPhaseIndicatorImage.Reset(highlight);
    // Loaded along with the marker, so the indicator has the finished look at hand when it is
    // needed.
    indicator->CompletedPhaseSprite = Engine::Resources::Load<Engine::Sprite>("art/ui/PhaseMarkerDone.svg");
    return root;
}

// The label is left empty, because the number or name depends on the level; whoever creates the
// button fills it in.
Engine::Entity* BuildDebugLevelButton(Engine::Transform* parent) {
    Engine::Entity* root = Engine::Entity::CreateUI("Level Button", parent);
    root->GetRectTransform()->sizeDelta = {300.0f, 90.0f};
    auto* image = root->AddComponent<Engine::UI::Image>();
    image->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Button.svg");
    root->AddComponent<Engine::UI::Button>();
    Engine::Entity* label = Engine::Entity::CreateUI("Label", root->GetTransform());
    Engine::RectTransform* rect = label->GetRectTransform();
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    auto* text = label->AddComponent<Engine::UI::Text>();
    text->fontSize = 34;
    text->alignment = Engine::UI::TextAnchor::MiddleCenter;
    text->color = {1.0f, 1.0f, 1.0f, 1.0f};
    // The text steps aside for the pointer, while the image behind it keeps its default and can
    // take the click.
    text->raycastTarget = false;
    return root;
}

}  // namespace

// Passes the functions themselves without calling them, so this has to run before anything asks
// for either path.
void RegisterUITemplates() {
    Engine::Templates::Register(PhaseMarkerTemplatePath, BuildPhaseMarker);
    Engine::Templates::Register(DebugLevelButtonTemplatePath, BuildDebugLevelButton);
}
