/*
 * Holds the animation's values behind read-only accessors, with Read as the one member that
 * changes them. The initialisers below are the values in force before anything is read.
 */
#pragma once
// ShopSceneControllerSettings: the timing and feel of the shop scene's unlock animation. Loaded from
// Resources/ShopSceneControllerSettings.json.
#include <optional>

#include "Plinth/Haptics/Haptic.h"
#include "Plinth/SFX/SFXPlay.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::Shop {

class ShopSceneControllerSettings : public Plinth::SettingsAsset<ShopSceneControllerSettings> {
public:
    float ItemDisappearDuration() const { return itemDisappearDuration; }
    // Also times the camera's return at the end of the animation.
    float ItemAppearDuration() const { return itemAppearDuration; }
    float ItemZoomDuration() const { return itemZoomDuration; }
    float ItemZoomPauseDuration() const { return itemZoomPauseDuration; }
    float ItemWobbleDuration() const { return itemWobbleDuration; }
    float ItemWobbleStrength() const { return itemWobbleStrength; }
    int ItemWobbleVibrato() const { return itemWobbleVibrato; }
    float ItemWobbleRandomness() const { return itemWobbleRandomness; }
    // Empty when no haptic was configured, so a caller must test it before playing it, as the shop
    // scene does.
    const std::optional<Plinth::Haptics::Haptic>& ItemBoughtHaptics() const { return itemBoughtHaptics; }
    const Plinth::SFX::SFXPlay& ItemBoughtSFX() const { return itemBoughtSFX; }

    void Read(const Engine::JsonReader& json) override;

private:
    // The five durations are in seconds, and Read accepts 0 to 60 for each.
    float itemDisappearDuration = 0.2f;
    float itemAppearDuration = 0.3f;
    float itemZoomDuration = 0.5f;
    float itemZoomPauseDuration = 1.0f;
    float itemWobbleDuration = 0.2f;
    float itemWobbleStrength = 0.5f;
    int itemWobbleVibrato = 10;
    // In degrees, from 0 to 180.
    float itemWobbleRandomness = 45.0f;
    std::optional<Plinth::Haptics::Haptic> itemBoughtHaptics;
    Plinth::SFX::SFXPlay itemBoughtSFX;  // no clip: silence
};

}  // namespace Marlow::Trellis::Shop
