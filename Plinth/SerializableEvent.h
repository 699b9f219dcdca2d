#pragma once
// SerializableEvent<Arg>: an Engine::Event with one argument whose content may also author listeners
// (PersistentCall). Invoke runs the authored calls first, in order, then the listeners added in code.
//
// JSON: {"persistentCalls": [{"target": "Canvas/Score", "method": "ScoreLabel.SetValue"}]}
//
// A call whose entity, method or component cannot be found logs an error naming it and the others still
// run. Invoke through this type: the base Engine::Event's Invoke knows nothing of authored calls.
#include <string>
#include <vector>

#include "engine/assets/JsonReader.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/events/Event.h"
#include "Plinth/PersistentCall.h"
#include "Plinth/PersistentMethods.h"

namespace Marlow::Plinth {

namespace detail {
// The call's target entity, or null with the error logged.
Engine::Entity* FindCallTarget(const PersistentCall& call);
void ReportMissingMethod(const PersistentCall& call);
void ReportMissingComponent(const PersistentCall& call);
}  // namespace detail

template <typename Arg>
class SerializableEvent : public Engine::Event<Arg> {
public:
    std::vector<PersistentCall> persistentCalls;

    void Read(const Engine::JsonReader& json) { json.Get("persistentCalls", persistentCalls); }

    void Invoke(Arg arg) {
        for (const PersistentCall& call : persistentCalls) RunPersistent(call, arg);
        Engine::Event<Arg>::Invoke(arg);
    }
    void operator()(Arg arg) { Invoke(arg); }

private:
    static void RunPersistent(const PersistentCall& call, const Arg& arg) {
        const auto* invoker = PersistentMethods<Arg>::Find(call.method);
        if (!invoker) {
            detail::ReportMissingMethod(call);
            return;
        }
        Engine::Entity* target = detail::FindCallTarget(call);
        if (!target) return;
        Engine::Guarded(target, [&] {
            if (!(*invoker)(*target, arg)) detail::ReportMissingComponent(call);
        });
    }
};

}  // namespace Marlow::Plinth
