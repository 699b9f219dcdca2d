#include "Plinth/BB/StoredComponent.h"

#include <fmt/format.h>

#include <typeinfo>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "Plinth/ObjectDescription.h"

namespace Marlow::Plinth::BB {

namespace {

// The first live component of exactly this runtime type on the entity.
Engine::Component* FirstOfExactType(const Engine::Entity& entity, const std::type_info& type) {
    for (const auto& component : entity.Components())
        if (typeid(*component) == type && Engine::Object::IsAlive(component.get()) &&
            !component->IsDestroyRequested())
            return component.get();
    return nullptr;
}

}  // namespace

void StoredComponent::SaveToBlackboard(Blackboard& blackboard) {
    Engine::Component* selector = StoreAsType.Get();
    if (!selector) {
        // Nothing names a type: say so rather than fail on the missing reference.
        Engine::Log::Error("StoredComponent on '" + GetName() + "' has no StoreAsType; nothing is stored.", this);
        return;
    }
    if (Engine::Component* found = GetEntity() ? FirstOfExactType(*GetEntity(), typeid(*selector)) : nullptr) {
        blackboard.Add(found);
        return;
    }
    Engine::Log::Error(fmt::format("You are trying to add scene object '{0}' to storage as type '{1}', but it has "
                                   "no component of that type.",
                                   GetName(), DescribeObject(selector)),
                       this);
}

}  // namespace Marlow::Plinth::BB
