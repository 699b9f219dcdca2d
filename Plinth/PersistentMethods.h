#pragma once
// PersistentMethods<Arg>: the component methods that authored event calls may name, registered once at
// start-up like asset types:
//
//   PersistentMethods<int>::Register<ScoreLabel>("SetValue", &ScoreLabel::SetValue);  // "ScoreLabel.SetValue"
//
// Registering a name again replaces it. Main thread only.
#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "engine/core/Entity.h"
#include "engine/core/TypeName.h"

namespace Marlow::Plinth {

template <typename Arg>
class PersistentMethods {
public:
    // Calls the method on the entity's component; false when the entity has no such component.
    using Invoker = std::function<bool(Engine::Entity&, const Arg&)>;

    template <typename C, typename P>
    static void Register(const std::string& methodName, void (C::*method)(P)) {
        static_assert(std::is_base_of_v<Engine::Component, C>, "persistent calls go to components");
        Methods()[Engine::ShortTypeName<C>() + "." + methodName] = [method](Engine::Entity& entity, const Arg& arg) {
            C* component = entity.GetComponent<C>();
            if (!component) return false;
            (component->*method)(arg);
            return true;
        };
    }

    static const Invoker* Find(const std::string& name) {
        auto it = Methods().find(name);
        return it == Methods().end() ? nullptr : &it->second;
    }

private:
    static std::map<std::string, Invoker>& Methods() {
        static std::map<std::string, Invoker> methods;
        return methods;
    }
};

}  // namespace Marlow::Plinth
