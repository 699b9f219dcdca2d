#pragma once
// FlashEffectSettings: how long a full-screen flash fades in, holds and fades out, and its colour at full
// cover. Loaded from Resources/FlashEffectSettings.json.
#include "engine/core/Color.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class FlashEffectSettings : public Plinth::SettingsAsset<FlashEffectSettings> {
public:
    float inDuration = 0.2f;    // seconds to full cover
    float stayDuration = 0.2f;  // seconds held at full cover
    float outDuration = 0.3f;   // seconds to fade out
    Engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};

    float InDuration() const { return inDuration; }
    float StayDuration() const { return stayDuration; }
    float OutDuration() const { return outDuration; }
    Engine::Color Color() const { return color; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
