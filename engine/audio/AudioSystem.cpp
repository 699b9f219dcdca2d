/*
 * Owns the current backend, advances it from a frame hook and replaces it on request. Listener
 * pause is pushed to the backend at once, while listener volume is just stored for sources to read
 * when they compute their settings.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SimulatedAudioBackend.h"
#include "engine/core/Time.h"

namespace Engine {

AudioSystem::AudioSystem() : backend(std::make_unique<SimulatedAudioBackend>()) {
    // Without a current application there is no hook, hookId stays 0 and the destructor has
    // nothing to remove.
    if (Application* app = Application::TryCurrent())
        hookId = app->AddFrameHook(FrameStage::Input, [this] { backend->Advance(Time::unscaledDeltaTime()); }, -100);
}

AudioSystem::~AudioSystem() {
    if (hookId != 0)
        if (Application* app = Application::TryCurrent()) app->RemoveFrameHook(hookId);
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> value) {
    // Null falls back to the simulated backend, so Backend() always has an object to return.
    backend = value ? std::move(value) : std::make_unique<SimulatedAudioBackend>();
    // A new backend knows nothing of a pause set earlier, so it is told here.
    backend->SetAllPaused(listenerPaused);
    ++serial;
}

void AudioSystem::SetListenerVolume(float value) { listenerVolume = std::clamp(value, 0.0f, 1.0f); }

void AudioSystem::SetListenerPaused(bool value) {
    listenerPaused = value;
    backend->SetAllPaused(value);
}

namespace Audio {
bool UseMixerBackend() {
    auto mixer = std::make_unique<MixerAudioBackend>();
    if (!mixer->IsOpen()) return false;
    Application::Current().GetService<AudioSystem>().SetBackend(std::move(mixer));
    return true;
}
}  // namespace Audio

}  // namespace Engine
