/*
 * Ties four names to transition classes so that the polymorphic list a TransitionDriver reads can
 * create them, which means it must run before such content is read. A further kind needs its own
 * line here to be usable in content.
 */
#include "Trellis/Transitions/TransitionKinds.h"

#include "engine/assets/TypeRegistry.h"
#include "Trellis/Transitions/FlashEffectTransition.h"
#include "Trellis/Transitions/VirtualCameraBlendTransition.h"
#include "Trellis/Transitions/VirtualCameraTransition.h"
#include "Trellis/Transitions/ZoomableTransition.h"

namespace Marlow::Trellis::Transitions {

void RegisterTransitionKinds() {
    Engine::TypeRegistry::Register<VirtualCameraTransition, ITransition>("VirtualCameraTransition");
    Engine::TypeRegistry::Register<VirtualCameraBlendTransition, ITransition>("VirtualCameraBlendTransition");
    Engine::TypeRegistry::Register<FlashEffectTransition, ITransition>("FlashEffectTransition");
    Engine::TypeRegistry::Register<ZoomableTransition, ITransition>("ZoomableTransition");
}

}  // namespace Marlow::Trellis::Transitions
