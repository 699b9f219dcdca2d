#pragma once
// AudioSystem: the application's audio service. It owns the backend that plays the voices of every
// AudioSource (the simulated backend unless the windowed app calls Audio::UseMixerBackend()) and moves its
// clock once a frame, at the input stage, by the unscaled frame time: sounds are not slowed by the time
// scale. A sound started during frame N has played one frame's time when frame N+1 begins.
//
// It also holds the listener's volume and pause (AudioListener), which apply to every source.
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"

namespace Engine {

class AudioSystem : public Service {
public:
    AudioSystem();
    ~AudioSystem() override;

    AudioBackend& Backend() { return *backend; }
    // Replaces the backend; voices of the old one stop (their sources read as not playing).
    void SetBackend(std::unique_ptr<AudioBackend> value);
    // Changes every time the backend is replaced, so a source can tell its voice ids are from the old one.
    unsigned BackendSerial() const { return serial; }

    float ListenerVolume() const { return listenerVolume; }
    void SetListenerVolume(float value);
    bool ListenerPaused() const { return listenerPaused; }
    void SetListenerPaused(bool value);

private:
    std::unique_ptr<AudioBackend> backend;
    unsigned serial = 1;
    int hookId = 0;
    float listenerVolume = 1;
    bool listenerPaused = false;
};

namespace Audio {
// Opens the audio device through SDL2_mixer for the running application. Returns false (and keeps the
// simulated backend, with a logged warning) when there is no device.
bool UseMixerBackend();
}  // namespace Audio

}  // namespace Engine
