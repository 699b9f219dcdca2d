#pragma once
// FlashEffectFix: the game's scene-placed full-screen flash. The scene sets its overlay canvas, its
// image and its settings; it flashes exactly as the framework's FlashEffect does (FlashEffectBehaviour).
// When created, its canvas sorts above every other canvas and is hidden until a flash runs.
#include "engine/core/Component.h"
#include "Trellis/UI/Flash/FlashEffectBehaviour.h"

class FlashEffectFix : public Marlow::Trellis::UI::FlashEffectBehaviour<Engine::Component> {
public:
    void Awake() override;
};
