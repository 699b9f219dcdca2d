/*
 * Reads the mixer settings from JSON and looks up a rig's entry by comparing names in list order,
 * so the first of two entries with the same template name answers.
 */
#include "CharacterMixer/CharacterMixerSettings.h"

#include "CharacterMixer/MixerPart.h"
#include "engine/assets/JsonReader.h"
#include "engine/core/Errors.h"

namespace Marlow::CharacterMixer {

const MixerRigSettings* CharacterMixerSettings::GetMixerRigSettingsForRig(const MixerPart* rig) const {
    if (!Engine::Object::IsAlive(rig)) throw Engine::InvalidOperationError("Provided rig is null.");
    if (rig->PartType != MixerPartType::Rig)
        throw Engine::InvalidOperationError(
            "Provided rig part has a part type different than rig: " + MixerPartTypeName(rig->PartType) + ".");
    // An entry whose template does not resolve is skipped. The result points into rigTypes, so
    // changing that vector can leave it dangling.
    for (const MixerRigSettings& settings : rigTypes)
        if (const Engine::Template* tmpl = settings.Rig().Get(); tmpl && tmpl->GetName() == rig->GetName())
            return &settings;
    return nullptr;
}

void CharacterMixerSettings::Read(const Engine::JsonReader& json) {
    json.Get("saveDestionationFolder", saveDestionationFolder);
    json.Get("rigTypes", rigTypes);
}

}  // namespace Marlow::CharacterMixer
