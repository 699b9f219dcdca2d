/*
 * Runs a transition list as a single routine that ends when the whole list is done. Transitions of
 * 0.3 s and 0.5 s take about 0.8 s in sequence and about 0.5 s in parallel.
 */
#include "Trellis/Transitions/TransitionDriver.h"

#include <algorithm>

#include "engine/assets/JsonReader.h"
#include "engine/core/Application.h"

namespace Marlow::Trellis::Transitions {

void TransitionDriver::Read(const Engine::JsonReader& json) {
    json.Get("ExecuteSequential", ExecuteSequential);
    json.GetPolymorphicList("Transitions", Transitions);
}

Engine::Routine TransitionDriver::ExecuteTransition(Engine::Component* owner) {
    // Copied so the list may change while the transitions run.
    std::vector<std::shared_ptr<ITransition>> transitions = Transitions;
    if (ExecuteSequential) {
        for (auto& t : transitions)
            if (t) co_await t->GetTransitionRoutine();
        co_return;
    }
    if (transitions.empty()) co_return;
    auto& scheduler = Engine::Application::Current().Routines();
    std::vector<Engine::RoutineHandle> running;
    for (auto& t : transitions) {
        if (!t) continue;
        // With an owner the routines share its lifetime; without one they go to the application's
        // scheduler.
        if (owner) {
            running.push_back(owner->StartCoroutine(t->GetTransitionRoutine()));
        } else {
            running.push_back(scheduler.Start(t->GetTransitionRoutine()));
        }
    }
    // Capturing by reference works because running lives in this routine's frame, which is kept
    // while the routine is suspended.
    auto anyRunning = [&running] {
        return std::any_of(running.begin(), running.end(), [](const Engine::RoutineHandle& h) { return h.IsRunning(); });
    };
    co_await Engine::WaitWhile(anyRunning);
}

}  // namespace Marlow::Trellis::Transitions
