/*
 * Fills in the wait requests that the scheduler reads from a suspended frame, and joins an awaited
 * routine to its parent's task.
 */
#include "engine/routines/Routine.h"

#include "engine/routines/RoutineScheduler.h"

namespace Engine {

void Routine::Awaiter::await_suspend(Handle parent) {
    RoutineTask* task = parent.promise().task;
    child.promise().task = task;
    // The parent's wait kind stays None, so the scheduler takes the new top of the stack and
    // resumes the child at once.
    task->stack.push_back(child);  // the task now owns the child's frame
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledTime;
    w.seconds = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.seconds = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Predicate;
    w.ready = std::move(predicate);
    return {std::move(w)};
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    // Negating the predicate lets both waits share one kind and one check.
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace Engine
