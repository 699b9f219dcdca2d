/*
 * Turns a source's fields into voices on the AudioSystem's backend and keeps their ids: one main
 * voice and a list of one-shots. Ids mean something only to the backend that issued them, so calls
 * that start sound go through StartingBackend, which forgets ids of a replaced backend, and the
 * others go through LiveBackend, which gives null in that case. LateUpdate then carries field
 * changes to the voices still active.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"

namespace Engine {

AudioSource::AudioSource() { oneShots.reserve(4); }

// Null without an application or audio service too, so Stop from OnDisable still works then.
// backendSerial begins at 0 and the system's serial at 1, so a source that never started a sound
// has no live backend.
AudioBackend* AudioSource::LiveBackend() const {
    Application* app = Application::TryCurrent();
    AudioSystem* system = app ? app->FindService<AudioSystem>() : nullptr;
    if (!system || system->BackendSerial() != backendSerial) return nullptr;
    return &system->Backend();
}

AudioBackend& AudioSource::StartingBackend() {
    AudioSystem& system = Application::Current().GetService<AudioSystem>();
    if (system.BackendSerial() != backendSerial) {
        voice = 0;
        oneShots.clear();
        backendSerial = system.BackendSerial();
    }
    return system.Backend();
}

VoiceSettings AudioSource::SettingsFor(float volumeScale, bool looping) const {
    Application* app = Application::TryCurrent();
    AudioSystem* system = app ? app->FindService<AudioSystem>() : nullptr;
    const float listener = system ? system->ListenerVolume() : 1.0f;
    VoiceSettings s;
    // The listener's volume multiplies after the clamp, so an oversized product cannot cancel it:
    // volume 0.8, scale 0.5 and listener 0.5 give 0.2, while volume 3, scale 1 and listener 0.5
    // give 0.5.
    s.volume = mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f) * listener;
    s.pitch = pitch < 0 ? 0 : pitch;
    s.loop = looping;
    return s;
}

void AudioSource::Play() {
    if (!clip) return;
    AudioBackend& backend = StartingBackend();
    backend.Stop(voice);
    paused = false;
    // One paused flag covers the whole source, so clearing it must also resume held one-shots;
    // otherwise they would stay silent while isPaused() reads false.
    for (const OneShot& o : oneShots) backend.SetPaused(o.voice, false);
    applied = SettingsFor(1.0f, loop);
    voice = backend.Start(*clip, applied);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioBackend& backend = StartingBackend();
    // Ended one-shots are dropped here rather than when they end, which keeps the list from
    // growing with each shot played.
    oneShots.erase(std::remove_if(oneShots.begin(), oneShots.end(),
                                  [&](const OneShot& o) { return !backend.IsActive(o.voice); }),
                   oneShots.end());
    AudioVoiceId id = backend.Start(*oneShot, SettingsFor(volumeScale, false));
    if (id == 0) return;
    // A shot started on a paused source is held with the rest until UnPause or Play.
    if (paused) backend.SetPaused(id, true);
    oneShots.push_back({id, volumeScale});
}

void AudioSource::Pause() {
    // Pausing a source that plays nothing leaves it stopped, not paused: a later UnPause would have
    // nothing to resume, and whoever asks isPaused() must know to Play instead.
    AudioBackend* backend = LiveBackend();
    if (!backend) return;
    const bool sounding = backend->IsActive(voice) ||
                          std::any_of(oneShots.begin(), oneShots.end(), [&](const OneShot& o) { return backend->IsActive(o.voice); });
    if (!sounding) return;
    paused = true;
    backend->SetPaused(voice, true);
    for (const OneShot& o : oneShots) backend->SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    paused = false;
    if (AudioBackend* backend = LiveBackend()) {
        backend->SetPaused(voice, false);
        for (const OneShot& o : oneShots) backend->SetPaused(o.voice, false);
    }
}

void AudioSource::Stop() {
    paused = false;
    if (AudioBackend* backend = LiveBackend()) {
        backend->Stop(voice);
        for (const OneShot& o : oneShots) backend->Stop(o.voice);
    }
    // The ids are forgotten even without a live backend, since they could only belong to one that
    // is gone.
    voice = 0;
    oneShots.clear();
}

bool AudioSource::isPlaying() const {
    if (paused) return false;
    AudioBackend* backend = LiveBackend();
    if (!backend) return false;
    if (backend->IsActive(voice)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(), [&](const OneShot& o) { return backend->IsActive(o.voice); });
}

float AudioSource::time() const {
    AudioBackend* backend = LiveBackend();
    return backend ? backend->Position(voice) : 0.0f;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    AudioBackend* backend = LiveBackend();
    if (!backend) return;
    if (backend->IsActive(voice)) {
        VoiceSettings wanted = SettingsFor(1.0f, loop);
        // The comparison spares the backend a call on frames where nothing changed. The wanted
        // settings include the listener's volume, so a change there arrives this way as well.
        if (wanted.volume != applied.volume || wanted.pitch != applied.pitch || wanted.loop != applied.loop) {
            backend->Apply(voice, wanted);
            applied = wanted;
        }
    }
    // One-shots keep no record of what they were last given, so their settings are sent every
    // frame.
    for (const OneShot& o : oneShots)
        if (backend->IsActive(o.voice)) backend->Apply(o.voice, SettingsFor(o.volumeScale, false));
}

}  // namespace Engine
