#pragma once
// InjectableSerializedBehaviour: the same as InjectableBehaviour, as a base of its own so that the kinds
// stay apart where the library tells them apart (phases derive from this one).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "Plinth/BB/Blackboard.h"
#include "Plinth/BB/IInjectable.h"

namespace Marlow::Plinth::BB {

class InjectableSerializedBehaviour : public Engine::Component, public IInjectable {
public:
    Blackboard* BB() const override { return bb.Get(); }
    void SetBB(Blackboard* blackboard) override { bb.Reset(blackboard); }
    void InjectFromBB() override {}

protected:
    InjectableSerializedBehaviour() = default;
    Blackboard& RequireBB() const { return Marlow::Plinth::BB::RequireBB(*this, *this); }

private:
    Engine::Ref<Blackboard> bb;
};

}  // namespace Marlow::Plinth::BB
