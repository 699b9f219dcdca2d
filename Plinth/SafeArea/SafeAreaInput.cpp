/*
 * Builds a safe-area panel under a singleton and tells whether a mouse press or release falls
 * inside it. CreateAtStartup makes the canvas and panel only along with a new instance. MouseDown
 * and MouseUp check the button and then share Accepts, which compares the pointer with the panel's
 * current rectangle.
 */
#include "Plinth/SafeArea/SafeAreaInput.h"

#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "Plinth/SafeArea/SafeArea.h"

namespace Marlow::Plinth::SafeArea {

SafeAreaInput* SafeAreaInput::CreateAtStartup() {
    // Has to be read before the creation below; afterwards a new instance would look like an old
    // one and never get its panel.
    const bool existed = Instance() != nullptr;
    SafeAreaInput* input = CreateIfDoesntExist(false);
    if (!existed && input) input->BuildPanel();
    return input;
}

void SafeAreaInput::BuildPanel() {
    Engine::Entity* canvasEntity = Engine::Entity::CreateUI("Canvas", GetTransform());
    canvasEntity->AddComponent<Engine::UI::Canvas>()->renderMode = Engine::UI::RenderMode::ScreenSpaceOverlay;

    Engine::Entity* panelEntity = Engine::Entity::CreateUI("Safe Area", canvasEntity->GetTransform());
    Engine::RectTransform* panel = panelEntity->GetRectTransform();
    panel->anchorMin = {0.0f, 0.0f};
    panel->anchorMax = {1.0f, 1.0f};
    panel->pivot = {0.5f, 0.5f};
    panel->sizeDelta = {0.0f, 0.0f};
    panel->localScale = glm::vec3(1.0f);
    // Added after the stretch, so the safe area's anchors are what stays.
    panelEntity->AddComponent<Marlow::Plinth::SafeArea::SafeArea>();
    SafeArea = panel;
}

bool SafeAreaInput::Accepts(bool notOverUI) const {
    if (!SafeArea) throw Engine::MissingReferenceError("SafeAreaInput '" + GetName() + "' has no safe-area panel.");
    // Brings pending layout up to date first, so that the corners measured below are current.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const Engine::Rect local = SafeArea->rect();
    // The transformed corners are compared directly with the mouse position, which relies on the
    // overlay canvas using screen pixels as its world units, and on the panel not being rotated.
    const glm::vec3 min = SafeArea->TransformPoint({local.x, local.y, 0.0f});
    const glm::vec3 max = SafeArea->TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
    const Engine::Rect onScreen{min.x, min.y, max.x - min.x, max.y - min.y};
    const glm::vec3 pointer = Engine::Input::mousePosition();
    if (!onScreen.Contains({pointer.x, pointer.y})) return false;
    return !notOverUI || !Engine::EventSystem::Current().IsPointerOverGameObject(fingerId);
}

bool SafeAreaInput::MouseDown(bool notOverUI) const {
    // The button test comes first, so the forced canvas update, and the exception for a missing
    // panel, can occur only on a frame with a press.
    return Engine::Input::GetMouseButtonDown(0) && Accepts(notOverUI);
}

bool SafeAreaInput::MouseUp(bool notOverUI) const { return Engine::Input::GetMouseButtonUp(0) && Accepts(notOverUI); }

glm::vec3 SafeAreaInput::MousePosition() const { return Engine::Input::mousePosition(); }

}  // namespace Marlow::Plinth::SafeArea
