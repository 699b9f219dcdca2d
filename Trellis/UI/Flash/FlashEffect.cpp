#include "Trellis/UI/Flash/FlashEffect.h"

#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "Plinth/RectTransformExtensions.h"

namespace Marlow::Trellis::UI {

namespace {

// The canvas scaler of the first root entity of the active scene that has one, or null.
Engine::UI::CanvasScaler* FindRootCanvasScaler() {
    Engine::Scene* active = Engine::Application::Current().Scenes().GetActiveScene();
    if (!active) return nullptr;
    for (Engine::Entity* root : active->GetRootGameObjects())
        if (auto* scaler = root->GetComponent<Engine::UI::CanvasScaler>()) return scaler;
    return nullptr;
}

void CopyCanvas(const Engine::UI::Canvas& from, Engine::UI::Canvas& to) {
    to.renderMode = from.renderMode;
    to.sortingOrder = from.sortingOrder;
    to.overrideSorting = from.overrideSorting;
}

void CopyCanvasScaler(const Engine::UI::CanvasScaler& from, Engine::UI::CanvasScaler& to) {
    to.uiScaleMode = from.uiScaleMode;
    to.scaleFactor = from.scaleFactor;
    to.referenceResolution = from.referenceResolution;
    to.screenMatchMode = from.screenMatchMode;
    to.matchWidthOrHeight = from.matchWidthOrHeight;
    to.referencePixelsPerUnit = from.referencePixelsPerUnit;
}

}  // namespace

void FlashEffect::Awake() {
    SingletonBehaviour::Awake();
    if (!IsSingletonInstance()) return;  // a duplicate, already on its way out
    settings = FlashEffectSettings::GlobalInstance();
    if (!canvas) BuildOverlay();
    PrepareCanvas();
}

void FlashEffect::BuildOverlay() {
    // A scene without UI still gets an overlay: this singleton outlives the scene it was made in, so a
    // flash effect without a canvas would stay unable to flash for the rest of the run.
    Engine::Entity* canvasEntity = Engine::Entity::CreateUI("Canvas", GetTransform());
    auto* overlay = canvasEntity->AddComponent<Engine::UI::Canvas>();
    auto* scaler = canvasEntity->AddComponent<Engine::UI::CanvasScaler>();
    if (const Engine::UI::CanvasScaler* source = FindRootCanvasScaler()) {
        if (const auto* sourceCanvas = source->GetComponent<Engine::UI::Canvas>()) CopyCanvas(*sourceCanvas, *overlay);
        CopyCanvasScaler(*source, *scaler);
    }
    canvas = overlay;

    Engine::Entity* imageEntity = Engine::Entity::CreateUI("Flash Effect", canvasEntity->GetTransform());
    Plinth::RectTransformExtensions::StretchFullScreen(imageEntity->GetRectTransform());
    auto* image = imageEntity->AddComponent<Engine::UI::Image>();
    // A flash hides the picture, not the input: a tap while it fades reaches what is under it.
    image->raycastTarget = false;
    flashEffectImage = image;
    imageEntity->AddComponent<Engine::UI::Canvas>();
}

}  // namespace Marlow::Trellis::UI
