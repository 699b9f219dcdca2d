#pragma once
// ITriggerHandler: components implementing it hear when another collider starts or stops overlapping
// a collider of their entity, where at least one of the two is a trigger.
namespace Engine {

class Collider;

class ITriggerHandler {
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
};

}  // namespace Engine
