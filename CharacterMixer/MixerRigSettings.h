#pragma once
// MixerRigSettings: one rig and what goes with it: the part templates known to fit it and the animation
// controller of characters mixed on it. A record of CharacterMixerSettings.
//
//   {"rig": "Mixer/Girl/Rig", "partsForRig": ["Mixer/Girl/HairBob", "Mixer/Girl/Dress"],
//    "runtimeAnimatorController": "animation/Mixer/Girl.controller"}
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::CharacterMixer {

class MixerRigSettings {
public:
    Engine::Ref<Engine::Template> rig;
    std::vector<Engine::Ref<Engine::Template>> partsForRig;
    std::vector<Engine::Ref<Engine::AnimationClip>> animations;  // kept for the editor; nothing reads it
    Engine::Ref<Engine::AnimatorController> runtimeAnimatorController;

    const Engine::Ref<Engine::Template>& Rig() const { return rig; }
    // A copy: changing it leaves the settings alone.
    std::vector<Engine::Ref<Engine::Template>> PartsForRig() const { return partsForRig; }
    const Engine::Ref<Engine::AnimatorController>& RuntimeAnimatorController() const {
        return runtimeAnimatorController;
    }

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::CharacterMixer
