#pragma once
// UIShiny: a bright band swept across the graphic of its entity. effectFactor is the band's place
// (0 before the left edge, 1 past the right), moved by the player when it plays.
#include "engine/ui/UIBehaviour.h"

namespace Engine::UI {

class UIShiny : public UIBehaviour {
public:
    UIKind uiKind() const override { return UIKind::Shiny; }
    enum class EffectArea { RectTransform, Fit, Character };
    enum class UpdateMode { Normal, Unscaled };
    struct Player {
        bool play = false;
        float initialPlayDelay = 0.0f;  // seconds before the first sweep
        float duration = 1.0f;          // seconds of one sweep
        bool loop = false;
        float loopDelay = 0.0f;         // seconds between sweeps
        UpdateMode updateMode = UpdateMode::Normal;
    };

    float effectFactor = 0.5f;
    float width = 0.25f;      // of the band, as a fraction of the graphic
    float rotation = 135.0f;  // degrees
    float softness = 1.0f;
    float brightness = 1.0f;
    float gloss = 1.0f;
    EffectArea effectArea = EffectArea::RectTransform;
    Player player;

    // Starts the sweep over from the beginning (the initial delay included).
    void Play();
    void Stop();

    void OnEnable() override;
    void Update() override;

private:
    float elapsed = 0.0f;
};

}  // namespace Engine::UI
