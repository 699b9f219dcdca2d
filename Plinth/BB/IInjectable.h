#pragma once
// IInjectable: an object that reads its collaborators from a blackboard.
//
// The owner sets BB once; afterwards it calls InjectFromBB() whenever the blackboard may have changed
// (the phase machinery does so before every skip test, reset and enable), and the override re-reads
// every collaborator with Get<T>(). A collaborator that is not on the blackboard arrives as null. So
// InjectFromBB must be cheap and repeatable: Get calls and field assignments, nothing else.
#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "Plinth/BB/Blackboard.h"

namespace Marlow::Plinth::BB {

class IInjectable {
public:
    virtual ~IInjectable() = default;

    // The blackboard this object reads from; null until set, or once its owner is gone.
    virtual Blackboard* BB() const = 0;
    virtual void SetBB(Blackboard* blackboard) = 0;
    virtual void InjectFromBB() = 0;
};

// BB() for an InjectFromBB that cannot go on without it: throws an error naming `owner` when unset.
inline Blackboard& RequireBB(const IInjectable& injectable, const Engine::Object& owner) {
    if (Blackboard* bb = injectable.BB()) return *bb;
    throw Engine::MissingReferenceError("'" + owner.GetName() +
                                        "' has no blackboard: its owner must set BB before calling InjectFromBB.");
}

}  // namespace Marlow::Plinth::BB
