#pragma once
// CharacterMixerSettings: the rigs that characters are mixed on (Resources/CharacterMixerSettings.json).
//
//   {"type": "CharacterMixerSettings", "saveDestionationFolder": "Characters",
//    "rigTypes": [{"rig": "Mixer/Girl/Rig", "partsForRig": [...], "runtimeAnimatorController": "..."}]}
//
// Rigs are matched by name: at run time a mixed character's rig part is all that is left of the
// template it was made from.
#include <string>
#include <vector>

#include "CharacterMixer/MixerRigSettings.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::CharacterMixer {

class MixerPart;

class CharacterMixerSettings : public Plinth::SettingsAsset<CharacterMixerSettings> {
public:
    std::string saveDestionationFolder;  // where the editor's mixing tool saves characters
    std::vector<MixerRigSettings> rigTypes;

    const std::string& SaveDestinationFolder() const { return saveDestionationFolder; }

    // The first rig settings whose rig template has the rig part's name, or null. A null rig, or a part
    // that is not a rig, throws InvalidOperationError.
    const MixerRigSettings* GetMixerRigSettingsForRig(const MixerPart* rig) const;

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::CharacterMixer
