#pragma once
// ButtonSettings: the feel shared by every button (Didov): the click punch, the wobbles, and the press
// haptic and sound. Loaded from "ButtonSettings".
#include <glm/glm.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/device/HapticPreset.h"
#include "Plinth/Haptics/HapticPresetNames.h"
#include "Plinth/SFX/SFXPlay.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth::UI {

class ButtonSettings : public SettingsAsset<ButtonSettings> {
public:
    glm::vec3 PunchStrength() const { return punchStrength; }
    float PunchDuration() const { return punchDuration; }
    int PunchVibrato() const { return punchVibrato; }
    float PunchElasticity() const { return punchElasticity; }
    float WobbleDuration() const { return wobbleDuration; }
    float WobbleScaleUp() const { return wobbleScaleUp; }
    float WobbleOnceDuration() const { return wobbleOnceDuration; }
    float WobbleOnceScaleUp() const { return wobbleOnceScaleUp; }
    float WobbleOnceScaleDown() const { return wobbleOnceScaleDown; }
    Engine::HapticPreset PressHaptic() const { return pressHaptic; }
    const SFX::SFXPlay& PressSFX() const { return pressSFX; }

    glm::vec3 punchStrength{0.15f, 0.15f, 0.15f};  // scale punch added at a click
    float punchDuration = 0.15f;                    // seconds
    int punchVibrato = 1;                           // oscillations
    float punchElasticity = 1.0f;                   // 0..1, how far it swings back past the rest scale
    float wobbleDuration = 1.0f;                    // seconds of one looping-wobble cycle
    float wobbleScaleUp = 1.08f;                    // uniform scale at the top of the looping wobble
    float wobbleOnceDuration = 0.5f;                // nominal seconds of the one-shot wobble
    float wobbleOnceScaleUp = 1.08f;
    float wobbleOnceScaleDown = 0.8f;               // the one-shot wobble starts from here
    Engine::HapticPreset pressHaptic = Engine::HapticPreset::MediumImpact;
    SFX::SFXPlay pressSFX;

    void Read(const Engine::JsonReader& json) override {
        json.Get("punchStrength", punchStrength);
        json.Get("punchDuration", punchDuration);
        json.Get("punchVibrato", punchVibrato);
        json.Get("punchElasticity", punchElasticity);
        json.Get("wobbleDuration", wobbleDuration);
        json.Get("wobbleScaleUp", wobbleScaleUp);
        json.Get("wobbleOnceDuration", wobbleOnceDuration);
        json.Get("wobbleOnceScaleUp", wobbleOnceScaleUp);
        json.Get("wobbleOnceScaleDown", wobbleOnceScaleDown);
        json.Get("pressHaptic", pressHaptic);
        json.Get("pressSFX", pressSFX);
    }
};

}  // namespace Marlow::Plinth::UI
