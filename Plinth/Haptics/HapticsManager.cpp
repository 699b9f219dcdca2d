/*
 * Passes single pulses straight to the device's haptics interface and keeps one continuous series
 * as plain state. PlayContinuous and StopContinuous only change that state; Update, polled while
 * the game runs, sends the pulses.
 */
#include "Plinth/Haptics/HapticsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/device/Haptics.h"
#include "Plinth/Haptics/HapticsSettings.h"

namespace Marlow::Plinth::Haptics {

namespace {

Engine::Haptics& Interface() { return Engine::Application::Current().GetService<Engine::Haptics>(); }

// Frame times are sums of fractions, so "exactly 200 ms later" can come out a hair over 200.
constexpr double TimingToleranceMs = 1e-4;

}  // namespace

void HapticsManager::Awake() {
    SingletonBehaviour::Awake();
    // Only the instance holding the singleton slot sets up and enables the interface.
    if (!IsSingletonInstance()) return;
    Interface().Initialize();
    Interface().SetEnabled(true);
}

void HapticsManager::Play(Engine::HapticPreset type) { Interface().Play(type); }

void HapticsManager::PlayContinuous(float delay) {
    continuousDelay = delay;
    isPlayingContinuous = true;
}

void HapticsManager::StopContinuous() { isPlayingContinuous = false; }

void HapticsManager::SetEnabled(bool enabled) { Interface().SetEnabled(enabled); }

void HapticsManager::Update() {
    if (!isPlayingContinuous) return;
    const double now = Engine::Time::time();
    // The timestamp outlives a stop, so a quick restart still waits out the interval. With a delay
    // of 200, 200.00005 ms returns and 200.0002 ms pulses.
    if ((now - lastContinuousTimestamp) * 1000.0 <= continuousDelay + TimingToleranceMs) return;
    lastContinuousTimestamp = now;
    Play(HapticsSettings::RequireGlobalInstance().ContinuousHapticType());
}

}  // namespace Marlow::Plinth::Haptics
