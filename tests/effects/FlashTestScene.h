#pragma once
// Helpers for the flash tests: a scene-style overlay (canvas with a full-screen image) for a
// FlashEffectFix, and the frame count of a headless clock.
#include "engine/core/Entity.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "Game/Effects/FlashEffectFix.h"
#include "Plinth/RectTransformExtensions.h"
#include "Trellis/UI/Flash/FlashEffectSettings.h"

// Headless frames last 1/60 s: the frame count of a number of seconds.
constexpr int FramesOf(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }

// A FlashEffectFix wired as the game scene wires it: its own overlay canvas and image, and the global
// settings.
inline FlashEffectFix* MakeSceneFlash() {
    Engine::Entity* canvasEntity = Engine::Entity::CreateUI("Flash Canvas");
    auto* canvas = canvasEntity->AddComponent<Engine::UI::Canvas>();
    Engine::Entity* imageEntity = Engine::Entity::CreateUI("Flash Image", canvasEntity->GetTransform());
    Marlow::Plinth::RectTransformExtensions::StretchFullScreen(imageEntity->GetRectTransform());
    auto* image = imageEntity->AddComponent<Engine::UI::Image>();

    Engine::Application::Current().BeginConstruction();  // fields are set before Awake, as a scene does
    auto* flash = Engine::Entity::Create("Flash")->AddComponent<FlashEffectFix>();
    flash->canvas = canvas;
    flash->flashEffectImage = image;
    flash->settings = Marlow::Trellis::UI::FlashEffectSettings::GlobalInstance();
    Engine::Application::Current().EndConstruction();
    return flash;
}
