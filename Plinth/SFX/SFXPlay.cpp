/*
 * Forwards an embedded sound field to the SFXManager singleton; Play returns before looking for
 * the manager when no sound is set, while Stop and IsPlaying throw without a manager even then.
 */
#include "Plinth/SFX/SFXPlay.h"

#include "engine/core/Errors.h"
#include "Plinth/SFX/SFXManager.h"

namespace Marlow::Plinth::SFX {

namespace {

SFXManager& Manager() {
    SFXManager* manager = SFXManager::Instance();
    if (!manager) throw Engine::MissingReferenceError("No SFXManager exists to play a sound.");
    return *manager;
}

}  // namespace

void SFXPlay::Play() const {
    if (!sfxToPlay) return;
    // Null makes PlaySFX pick a pool channel.
    Engine::AudioSource* source = (useDefaultAudioSource || !audioSource) ? nullptr : audioSource.Get();
    Manager().PlaySFX(sfxToPlay, source);
}

void SFXPlay::Stop() const { Manager().Stop(sfxToPlay); }

bool SFXPlay::IsPlaying() const { return Manager().IsPlaying(sfxToPlay); }

}  // namespace Marlow::Plinth::SFX
