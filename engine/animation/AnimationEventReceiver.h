#pragma once
// AnimationEventReceiver: a component that handles animation events of the clips its entity's Animator
// plays. Components have no reflection, so each receiver maps the function names it knows:
//
//   class GirlController : public Engine::Component, public Engine::AnimationEventReceiver {
//       bool OnAnimationEvent(const std::string& function, const Engine::AnimationEventArg& arg) override {
//           if (function == "AnimationEnded") { AnimationEnded(); return true; }
//           if (function == "SetTriggerOnRig") { SetTriggerOnRig(arg.stringParameter); return true; }
//           return false;
//       }
//   };
//
// Every enabled receiver on the animated entity is offered the event; it returns whether it handled it. An
// event no receiver handles is logged as an error naming the clip and the function.
#include <string>

#include "engine/animation/AnimationEvent.h"

namespace Engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const std::string& function, const AnimationEventArg& arg) = 0;
};

}  // namespace Engine
