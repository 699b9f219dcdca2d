#include "CharacterMixer/MixerAnimationRef.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::CharacterMixer {

void MixerAnimationRef::Read(const Engine::JsonReader& json) {
    json.Get("rig", rig);
    // null is no animation, as an empty name is
    if (json.Has("animation") && json.Field("animation").IsNull())
        animation.clear();
    else
        json.Get("animation", animation);
}

}  // namespace Marlow::CharacterMixer
