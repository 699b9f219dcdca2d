#pragma once
// MixerAnimationRef: an animation of a mixed character, named by its trigger. The rig says which
// characters it is meant for (an aid for editing; playing reads only the trigger).
//
//   {"rig": "Mixer/Girl/Rig", "animation": "Wave"}
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"

namespace Engine {
class JsonReader;
}

namespace Marlow::CharacterMixer {

class MixerAnimationRef {
public:
    Engine::Ref<Engine::Template> rig;
    std::string animation;

    bool IsAssigned() const { return !animation.empty(); }
    const std::string& Animation() const { return animation; }

    void Read(const Engine::JsonReader& json);
};

}  // namespace Marlow::CharacterMixer
