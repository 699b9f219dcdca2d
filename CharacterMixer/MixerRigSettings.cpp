/*
 * Reads one rig's record from JSON under keys spelled like the members; stored content depends on
 * those spellings.
 */
#include "CharacterMixer/MixerRigSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::CharacterMixer {

void MixerRigSettings::Read(const Engine::JsonReader& json) {
    json.Get("rig", rig);
    json.Get("partsForRig", partsForRig);
    json.Get("animations", animations);
    json.Get("runtimeAnimatorController", runtimeAnimatorController);
}

}  // namespace Marlow::CharacterMixer
