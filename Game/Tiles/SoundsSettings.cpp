/*
 * Reads the clips of play from the settings JSON and hands a requested clip to the sound-effect
 * manager.
 */
#include "Game/Tiles/SoundsSettings.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/Errors.h"
#include "Plinth/SFX/SFXManager.h"

void SoundsSettings::Play(const Clip& clip) {
    // Tested before the manager is looked up, so an unset clip stays silent even where no manager
    // exists.
    if (!clip) return;
    Marlow::Plinth::SFX::SFXManager* manager = Marlow::Plinth::SFX::SFXManager::Instance();
    if (!manager) throw Engine::MissingReferenceError("No SFXManager exists to play the sounds of play.");
    manager->PlaySFX(clip);
}

void SoundsSettings::Read(const Engine::JsonReader& json) {
    json.Get("tileTap", tileTap);
    json.Get("tileLand", tileLand);
    json.Get("merge", merge);
    json.Get("error", error);
    json.Get("swoosh", swoosh);
}
