#pragma once
// InjectableBehaviour: a component with a blackboard and an InjectFromBB step (see IInjectable.h).
//
//   class PlayPhase : public InjectableBehaviour {
//       void InjectFromBB() override {
//           Blackboard& bb = RequireBB();
//           tilesController = bb.Get<TilesController>();
//       }
//       BBInject<TilesController> tilesController;
//   };
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Plinth/BB/Blackboard.h"
#include "Plinth/BB/IInjectable.h"

namespace Marlow::Plinth::BB {

class InjectableBehaviour : public Engine::Component, public IInjectable {
public:
    Blackboard* BB() const override { return bb.Get(); }
    void SetBB(Blackboard* blackboard) override { bb.Reset(blackboard); }
    // Nothing to pull by default.
    void InjectFromBB() override {}

protected:
    InjectableBehaviour() = default;
    Blackboard& RequireBB() const { return Marlow::Plinth::BB::RequireBB(*this, *this); }

private:
    Engine::Ref<Blackboard> bb;
};

}  // namespace Marlow::Plinth::BB
