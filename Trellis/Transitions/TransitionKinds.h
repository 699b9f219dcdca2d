#pragma once
// RegisterTransitionKinds: names the framework's transition kinds for content, so a transition list can
// hold them by their class names: "VirtualCameraTransition", "VirtualCameraBlendTransition",
// "FlashEffectTransition", "ZoomableTransition". Type information, registered once at start-up.
namespace Marlow::Trellis::Transitions {

void RegisterTransitionKinds();

}  // namespace Marlow::Trellis::Transitions
