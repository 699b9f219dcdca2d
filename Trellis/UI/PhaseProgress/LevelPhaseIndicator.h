#pragma once
// LevelPhaseIndicator: one marker of the phase progress strip. Its highlight (CurrentPhaseIndicatorImage's
// entity) shows while its phase is current; a completed phase's background shows CompletedPhaseSprite.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Marlow::Trellis::Levels {

class LevelPhaseIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> IndicatorBackgroundImage;
    Engine::Ref<Engine::UI::Image> CurrentPhaseIndicatorImage;
    Engine::Ref<Engine::Sprite> CompletedPhaseSprite;

    void SetCurrent();
    // Background sprite := CompletedPhaseSprite; hides the highlight.
    void SetCompleted();
    void HideCurrentPhaseIndicator();

protected:
    // A new marker starts without its highlight.
    void Awake() override { HideCurrentPhaseIndicator(); }

private:
    Engine::UI::Image& Require(const Engine::Ref<Engine::UI::Image>& image, const char* field) const;
};

}  // namespace Marlow::Trellis::Levels
