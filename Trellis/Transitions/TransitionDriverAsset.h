#pragma once
// TransitionDriverAsset: a transition list kept in a content file, for scenes built in code that take
// their phases' (or sub-scenes') transitions from content. Its fields are the driver's:
//   {"type": "TransitionDriverAsset", "ExecuteSequential": false,
//    "Transitions": [{"type": "FlashEffectTransition"}]}
// The kinds must be registered first (RegisterTransitionKinds).
#include "engine/assets/DataAsset.h"
#include "Trellis/Transitions/TransitionDriver.h"

namespace Marlow::Trellis::Transitions {

class TransitionDriverAsset : public Engine::DataAsset {
public:
    TransitionDriver Driver;

    void Read(const Engine::JsonReader& json) override { Driver.Read(json); }
};

}  // namespace Marlow::Trellis::Transitions
