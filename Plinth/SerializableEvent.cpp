/*
 * Finds the entity an authored call names and logs why a call could not run, outside the template
 * so that one copy serves the different Arg types.
 */
#include "Plinth/SerializableEvent.h"

#include "engine/core/Find.h"
#include "engine/core/Log.h"

namespace Marlow::Plinth::detail {

Engine::Entity* FindCallTarget(const PersistentCall& call) {
    Engine::Entity* target = Engine::FindEntity(call.target);
    if (!target)
        Engine::Log::Error("The event call '" + call.method + "' has no target: no active entity '" + call.target + "'.");
    return target;
}

void ReportMissingMethod(const PersistentCall& call) {
    Engine::Log::Error("The event call '" + call.method + "' on '" + call.target +
                       "' names no registered method; register it with PersistentMethods.");
}

void ReportMissingComponent(const PersistentCall& call) {
    // The component is the part before the dot: "ScoreLabel.SetValue" gives "ScoreLabel". With no
    // dot, find returns npos and substr gives the whole name.
    const std::string::size_type dot = call.method.find('.');
    Engine::Log::Error("The event call '" + call.method + "' found '" + call.target + "', which has no " +
                       call.method.substr(0, dot) + ".");
}

}  // namespace Marlow::Plinth::detail
