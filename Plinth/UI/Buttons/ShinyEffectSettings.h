#pragma once
// ShinyEffectSettings: the parameters a button's shiny sweep gets when it is switched on.
#include "engine/assets/JsonReader.h"
#include "engine/ui/UIShiny.h"

namespace Marlow::Plinth::UI {

struct ShinyEffectSettings {
    float m_EffectFactor = 0.5f;
    float m_Width = 0.25f;
    float m_Rotation = 135.0f;  // degrees
    float m_Softness = 1.0f;
    float m_Brightness = 1.0f;
    float m_Gloss = 1.0f;
    Engine::UI::UIShiny::EffectArea m_EffectArea = Engine::UI::UIShiny::EffectArea::RectTransform;
    Engine::UI::UIShiny::Player m_Player;

    // Copies every parameter onto the sweep; a null one is ignored.
    void Apply(Engine::UI::UIShiny* shiny) const {
        if (!shiny) return;
        shiny->effectFactor = m_EffectFactor;
        shiny->width = m_Width;
        shiny->rotation = m_Rotation;
        shiny->softness = m_Softness;
        shiny->brightness = m_Brightness;
        shiny->gloss = m_Gloss;
        shiny->effectArea = m_EffectArea;
        shiny->player.play = m_Player.play;
        shiny->player.initialPlayDelay = m_Player.initialPlayDelay;
        shiny->player.duration = m_Player.duration;
        shiny->player.loop = m_Player.loop;
        shiny->player.loopDelay = m_Player.loopDelay;
        shiny->player.updateMode = m_Player.updateMode;
    }

    // Enums as their integer values (effect area: 0 rect transform, 1 fit, 2 character; update mode:
    // 0 normal, 1 unscaled).
    void Read(const Engine::JsonReader& json) {
        json.Get("m_EffectFactor", m_EffectFactor);
        json.Get("m_Width", m_Width);
        json.Get("m_Rotation", m_Rotation);
        json.Get("m_Softness", m_Softness);
        json.Get("m_Brightness", m_Brightness);
        json.Get("m_Gloss", m_Gloss);
        json.Get("m_EffectArea", m_EffectArea);
        const Engine::JsonReader player = json.Child("m_Player");
        player.Get("play", m_Player.play);
        player.Get("initialPlayDelay", m_Player.initialPlayDelay);
        player.Get("duration", m_Player.duration);
        player.Get("loop", m_Player.loop);
        player.Get("loopDelay", m_Player.loopDelay);
        player.Get("updateMode", m_Player.updateMode);
    }
};

}  // namespace Marlow::Plinth::UI
