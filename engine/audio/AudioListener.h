#pragma once
// AudioListener: the ears of the scene. The game's sound is not positional, so a listener is optional; its
// statics set the volume and pause of all sound of the running application.
#include "engine/core/Component.h"

namespace Engine {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float value);  // 0..1, multiplies every source
    static bool pause();
    static void SetPause(bool value);    // pauses every voice; each source's own pause is kept
};

}  // namespace Engine
