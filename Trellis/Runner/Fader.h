#pragma once
// Fader: carried by the runner's fading volume (a collider on the Fader layers of the course's objects).
// Fade(entity) turns the entity's materials transparent, fades their colour MaterialColorName to
// nothing over FadeTime, and switches its colliders off at once, so the faded object cannot be touched.
//
// Only materials that have the colour property take part; each renderer fades its own copies, so
// objects sharing a material are left alone. The blend and depth properties ("_SrcBlend", "_DstBlend",
// "_ZWrite") are written only where the material has them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"

namespace Marlow::Trellis::Runner {

class Fader : public Engine::Component {
public:
    float FadeTime = 0.5f;
    std::string MaterialColorName = "_BaseColor";

    void Fade(Engine::Entity* entity);
};

}  // namespace Marlow::Trellis::Runner
