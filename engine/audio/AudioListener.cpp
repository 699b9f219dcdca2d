/*
 * Forwards the static volume and pause calls to the current application's AudioSystem, looked up
 * anew on each call, so a listener component holds no state itself.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace Engine {
namespace {
AudioSystem& System() { return Application::Current().GetService<AudioSystem>(); }
}  // namespace

float AudioListener::volume() { return System().ListenerVolume(); }
void AudioListener::SetVolume(float value) { System().SetListenerVolume(value); }
bool AudioListener::pause() { return System().ListenerPaused(); }
void AudioListener::SetPause(bool value) { System().SetListenerPaused(value); }

}  // namespace Engine
