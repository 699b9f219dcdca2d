#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

namespace Engine {

RoutineTask::~RoutineTask() {
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

bool RoutineHandle::IsRunning() const {
    auto t = task.lock();
    return t && !t->stopped && !t->stack.empty();
}

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineHandle RoutineScheduler::Start(Routine routine, const void* ownerKey, std::shared_ptr<const void> lifeToken,
                                      OwnerAliveTest ownerAlive) {
    if (!routine.Valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->ownerKey = ownerKey;
    task->lifeToken = std::move(lifeToken);
    task->ownerAlive = ownerAlive;
    task->sequence = nextSequence++;
    Routine::Handle h = routine.Release();
    h.promise().task = task.get();
    task->stack.push_back(h);
    tasks.push_back(task);
    if (Step(*task))
        Park(*task, ticking ? startedDuringTick : polled);  // one started in a tick runs from the next
    else
        tasksEnded = true;
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto task = handle.task.lock();
    if (!task || task->stopped) return;
    task->stopped = true;
    tasksEnded = true;
    if (task->sleeping) ++stoppedSleepers;
    // A task stopping itself keeps its frames until its step returns; others go now.
    if (!task->running) {
        auto stack = std::move(task->stack);
        task->stack.clear();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    }
}

void RoutineScheduler::StopAll(const void* ownerKey) {
    if (!ownerKey) return;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        auto task = tasks[i];
        if (task->ownerKey == ownerKey) Stop(RoutineHandle(task));
    }
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < tasks.size(); ++i) Stop(RoutineHandle(tasks[i]));
    tasks.clear();
    polled.clear();
    scaledTimers.clear();
    realTimers.clear();
    startedDuringTick.clear();
    stoppedSleepers = 0;
}

void RoutineScheduler::Park(RoutineTask& task, std::vector<RoutineTask*>& polledList) {
    if (task.stopped) return;
    std::vector<Timer>* heap = task.waitKind == RoutineWait::Kind::ScaledTime ? &scaledTimers
                               : task.waitKind == RoutineWait::Kind::RealTime ? &realTimers
                                                                              : nullptr;
    if (!heap) {
        polledList.push_back(&task);
        return;
    }
    task.sleeping = true;
    heap->push_back(Timer{task.wakeAt, task.sequence, task.shared_from_this()});
    std::push_heap(heap->begin(), heap->end(), LaterTimer{});
}

void RoutineScheduler::PopDue(std::vector<Timer>& heap, double now) {
    // The same slack as Ready: sixty frames of 1/60 s must add up to one second.
    while (!heap.empty() && heap.front().at - 1e-6 <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterTimer{});
        RoutineTask* task = heap.back().task.get();
        if (task->stopped) {
            --stoppedSleepers;
            heap.pop_back();  // frees a stopped task no list holds any more
            continue;
        }
        task->sleeping = false;
        due.push_back(task);
        heap.pop_back();  // `tasks` still holds it
    }
}

void RoutineScheduler::DropStoppedTimers() {
    for (auto* heap : {&scaledTimers, &realTimers}) {
        heap->erase(std::remove_if(heap->begin(), heap->end(), [](const Timer& t) { return t.task->stopped; }),
                    heap->end());
        std::make_heap(heap->begin(), heap->end(), LaterTimer{});
    }
    stoppedSleepers = 0;
}

bool RoutineScheduler::Ready(const RoutineWait& wait) const {
    switch (wait.kind) {
        case RoutineWait::Kind::None: return true;
        case RoutineWait::Kind::Frame: return clock.frame > wait.frame;
        // A little slack: sixty frames of 1/60 s must add up to one second.
        case RoutineWait::Kind::ScaledTime: return clock.frame > wait.frame && clock.time >= wait.until - 1e-6;
        case RoutineWait::Kind::RealTime: return clock.frame > wait.frame && clock.unscaledTime >= wait.until - 1e-6;
        case RoutineWait::Kind::Predicate: return !wait.ready || wait.ready();
    }
    return true;
}

bool RoutineScheduler::Awake(const RoutineTask& task) const {
    switch (task.waitKind) {
        case RoutineWait::Kind::Frame: return clock.frame > task.wakeFrame;
        case RoutineWait::Kind::ScaledTime: return clock.frame > task.wakeFrame && clock.time >= task.wakeAt - 1e-6;
        case RoutineWait::Kind::RealTime: return clock.frame > task.wakeFrame && clock.unscaledTime >= task.wakeAt - 1e-6;
        default: return true;
    }
}

void RoutineScheduler::Fail(RoutineTask& task, std::exception_ptr error) {
    task.stopped = true;
    if (onError) onError(error, task.ownerKey);
}

bool RoutineScheduler::Step(RoutineTask& task) {
    if (task.stopped || task.running) return !task.stopped;
    if (task.ownerAlive && !task.ownerAlive(task.lifeToken.get())) {
        task.stopped = true;
        tasksEnded = true;
        return false;
    }
    task.running = true;
    while (!task.stopped && !task.stack.empty()) {
        Routine::Handle top = task.stack.back();
        auto& promise = top.promise();
        if (!promise.wait.started) {
            promise.wait.started = true;
            promise.wait.frame = clock.frame;
            if (promise.wait.kind == RoutineWait::Kind::ScaledTime) promise.wait.until = clock.time + promise.wait.seconds;
            if (promise.wait.kind == RoutineWait::Kind::RealTime)
                promise.wait.until = clock.unscaledTime + promise.wait.seconds;
        }
        bool ready = false;
        if (promise.wait.kind == RoutineWait::Kind::Frame) {
            ready = clock.frame > promise.wait.frame;  // only predicates can throw
        } else {
            try {
                ready = Ready(promise.wait);
            } catch (...) {
                Fail(task, std::current_exception());
                break;
            }
        }
        if (!ready) {
            task.waitKind = promise.wait.kind;
            task.wakeFrame = promise.wait.frame;
            task.wakeAt = promise.wait.until;
            break;
        }
        promise.wait.Reset();
        top.resume();
        if (promise.exception) {
            Fail(task, promise.exception);
            break;
        }
        if (top.done()) {
            task.stack.pop_back();
            top.destroy();
        } else if (promise.wait.kind == RoutineWait::Kind::Frame && !task.stopped) {
            // The common wait, filed without another turn of the loop: it cannot be ready in this frame.
            promise.wait.started = true;
            promise.wait.frame = clock.frame;
            task.waitKind = RoutineWait::Kind::Frame;
            task.wakeFrame = clock.frame;
            break;
        }
    }
    task.running = false;
    if (task.stopped || task.stack.empty()) {
        task.stopped = true;
        tasksEnded = true;
        auto stack = std::move(task.stack);
        task.stack.clear();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
        return false;
    }
    return true;
}

void RoutineScheduler::Tick(const RoutineClock& now) {
    clock = now;
    ticking = true;
    due.clear();
    PopDue(scaledTimers, clock.time);
    PopDue(realTimers, clock.unscaledTime);
    std::sort(due.begin(), due.end(), [](const RoutineTask* a, const RoutineTask* b) { return a->sequence < b->sequence; });
    // The tasks looked at every frame and the timers that came due, together in start order. Tasks are not
    // freed before the end of Tick, so raw pointers stay good while steps start and stop others.
    nextPolled.clear();
    bool predicateWaits = false;
    std::size_t i = 0, j = 0;
    const std::size_t polledCount = polled.size();
    while (i < polledCount || j < due.size()) {
        RoutineTask* task = (j >= due.size() || (i < polledCount && polled[i]->sequence < due[j]->sequence))
                                ? polled[i++]
                                : due[j++];
        if (task->stopped) continue;
        if (Awake(*task) && !Step(*task)) continue;
        if (task->stopped) continue;
        if (task->waitKind == RoutineWait::Kind::Predicate) {
            predicateWaits = true;
            nextPolled.push_back(task);
        } else if (task->waitKind == RoutineWait::Kind::Frame) {
            nextPolled.push_back(task);  // the common case, without the look at the heaps
        } else {
            Park(*task, nextPolled);
        }
    }
    // Nothing to look at again and nothing stopped that must leave the list: the list is the next one.
    if (!predicateWaits && !tasksEnded) {
        polled.swap(nextPolled);
        FinishTick();
        return;
    }
    // A predicate may have come true through a task stepped after it (a routine waiting for another's
    // end): look again, so such a wait ends in the frame its condition does.
    polled.clear();
    for (RoutineTask* task : nextPolled) {
        if (task->stopped) continue;
        if (task->waitKind == RoutineWait::Kind::Predicate) {
            if (!Step(*task)) continue;
            if (task->waitKind == RoutineWait::Kind::ScaledTime || task->waitKind == RoutineWait::Kind::RealTime) {
                Park(*task, polled);
                continue;
            }
        }
        polled.push_back(task);
    }
    FinishTick();
}

void RoutineScheduler::FinishTick() {
    for (RoutineTask* task : startedDuringTick)
        if (!task->stopped) polled.push_back(task);
    startedDuringTick.clear();
    ticking = false;
    if (tasksEnded) {
        tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->stopped; }), tasks.end());
        tasksEnded = false;
    }
    if (stoppedSleepers > 64 && stoppedSleepers * 2 > scaledTimers.size() + realTimers.size()) DropStoppedTimers();
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->stopped; }));
}

}  // namespace Engine
