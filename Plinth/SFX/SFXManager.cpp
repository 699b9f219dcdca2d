/*
 * Plays sound effects on audio sources that Awake creates as children, as many as the settings ask
 * for. PlaySFX checks the gameplay setting and the clip, chooses a source, copies the clip's
 * values onto it with fresh random offsets and starts it. Stop and IsPlaying share one search,
 * FindPlaying, which works from what the channels are doing now, so no separate record of running
 * sounds has to be kept in step.
 */
#include "Plinth/SFX/SFXManager.h"

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "Plinth/GameplaySettings/GameplaySettingsManager.h"
#include "Plinth/SFX/SFXSettings.h"

namespace Marlow::Plinth::SFX {

namespace {

bool SoundIsOn() {
    auto* manager = GameplaySettings::GameplaySettingsManager::Instance();
    return manager && manager->IsEnabled(Engine::ShortTypeName<SFXManager>());
}

}  // namespace

void SFXManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate instance must not build a second set of channels.
    if (!IsSingletonInstance()) return;
    const int count = SFXSettings::RequireGlobalInstance().SoundChannelCount();
    for (int i = 1; i <= count; ++i) {
        Engine::Entity* channel = Engine::Entity::Create(fmt::format("Sound Channel {0}", i), GetTransform());
        auto* source = channel->AddComponent<Engine::AudioSource>();
        source->playOnAwake = false;
        soundChannels.emplace_back(source);
    }
}

void SFXManager::PlaySFX(const Engine::Ref<SFXClip>& sfx, Engine::AudioSource* audioSource) {
    // A base volume of exactly 0 means silence and takes no channel, even when VolumeVariation is
    // above 0.
    if (!SoundIsOn() || !sfx || !sfx->Clip || sfx->Volume == 0.0f) return;
    const float masterVolume = SFXSettings::RequireGlobalInstance().MasterVolume();
    Engine::AudioSource* source = audioSource;
    if (!source) {
        for (const auto& channel : soundChannels)
            if (channel && !channel->isPlaying()) {
                source = channel.Get();
                break;
            }
        if (!source) {
            Engine::Log::Error("All audio channels playing. Skiping playing sound", this);
            return;
        }
    }
    // Matters only for a source passed in by the caller, since a pool channel was chosen for being
    // idle: a repeated request is ignored and does not restart the sound.
    if (source->isPlaying()) return;
    source->clip = sfx->Clip;
    const float volumeOffset = Engine::Random::Range(-sfx->VolumeVariation, sfx->VolumeVariation);
    // The master volume scales the random offset too: Volume 0.8, VolumeVariation 0.1 and a master
    // of 0.5 give a result from 0.35 to 0.45.
    source->volume = (sfx->Volume + volumeOffset) * masterVolume;
    const float pitchOffset = Engine::Random::Range(-sfx->PitchVariation, sfx->PitchVariation);
    source->pitch = sfx->Pitch + pitchOffset;
    source->loop = sfx->Loop;
    source->Play();
}

// Matches on the audio clip, so two SFXClip assets that share one clip cannot be told apart here.
Engine::AudioSource* SFXManager::FindPlaying(const Engine::Ref<Engine::AudioClip>& sound) const {
    if (!sound) return nullptr;
    for (const auto& channel : soundChannels)
        if (channel && channel->isPlaying() && channel->clip == sound) return channel.Get();
    return nullptr;
}

void SFXManager::Stop(const Engine::Ref<SFXClip>& sfxClip) {
    if (sfxClip) Stop(sfxClip->Clip);
}

void SFXManager::Stop(const Engine::Ref<Engine::AudioClip>& sound) {
    if (Engine::AudioSource* channel = FindPlaying(sound)) channel->Stop();
}

bool SFXManager::IsPlaying(const Engine::Ref<SFXClip>& sfxClip) const {
    return sfxClip && IsPlaying(sfxClip->Clip);
}

bool SFXManager::IsPlaying(const Engine::Ref<Engine::AudioClip>& sound) const { return FindPlaying(sound) != nullptr; }

void SFXManager::SetEnabled(bool enabled) {
    // Enabling has nothing to restore, because PlaySFX asks for the setting at each call.
    if (enabled) return;
    for (const auto& channel : soundChannels)
        if (channel) channel->Stop();
}

}  // namespace Marlow::Plinth::SFX
