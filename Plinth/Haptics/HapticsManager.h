#pragma once
// HapticsManager: every vibration of the game goes through it. Plays the haptics interface's presets once,
// or as one continuous series of pulses, and is a gameplay setting ("HapticsManager"): switching it off
// turns the interface's global enabled flag off, so pulses are not felt (a running series keeps running).
#include "engine/device/HapticPreset.h"
#include "Plinth/GameplaySettings/IGameplaySettings.h"
#include "Plinth/SingletonBehaviour.h"

namespace Marlow::Plinth::Haptics {

class HapticsManager : public SingletonBehaviour<HapticsManager>, public GameplaySettings::IGameplaySettings {
public:
    void Play(Engine::HapticPreset type);
    // Starts the series, or changes its interval (ms) when it already runs.
    void PlayContinuous(float delay);
    void StopContinuous();
    bool IsPlayingContinuous() const { return isPlayingContinuous; }
    float ContinuousDelay() const { return continuousDelay; }

    void SetEnabled(bool enabled) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float continuousDelay = 0.0f;
    bool isPlayingContinuous = false;
    double lastContinuousTimestamp = 0.0;  // game time of the last continuous pulse, seconds
};

}  // namespace Marlow::Plinth::Haptics
