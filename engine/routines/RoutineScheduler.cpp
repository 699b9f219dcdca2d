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
    Routine::Handle h = routine.Release();
    h.promise().task = task.get();
    task->stack.push_back(h);
    tasks.push_back(task);
    Step(*task);
    return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto task = handle.task.lock();
    if (!task || task->stopped) return;
    task->stopped = true;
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
        try {
            ready = Ready(promise.wait);
        } catch (...) {
            Fail(task, std::current_exception());
            break;
        }
        if (!ready) {
            task.waitKind = promise.wait.kind;
            task.wakeFrame = promise.wait.frame;
            task.wakeAt = promise.wait.until;
            break;
        }
        promise.wait = RoutineWait{};
        top.resume();
        if (promise.exception) {
            Fail(task, promise.exception);
            break;
        }
        if (top.done()) {
            task.stack.pop_back();
            top.destroy();
        }
    }
    task.running = false;
    if (task.stopped || task.stack.empty()) {
        task.stopped = true;
        auto stack = std::move(task.stack);
        task.stack.clear();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
        return false;
    }
    return true;
}

void RoutineScheduler::Tick(const RoutineClock& now) {
    clock = now;
    const std::size_t count = tasks.size();
    // Raw pointers: tasks started meanwhile may grow the list, but none is freed before the end of Tick.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks[i].get();
        if (!task->stopped && Awake(*task)) Step(*task);
    }
    // A predicate may have come true through a task stepped after it (a routine waiting for another's
    // end): look again, so such a wait ends in the frame its condition does.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask* task = tasks[i].get();
        if (!task->stopped && task->waitKind == RoutineWait::Kind::Predicate) Step(*task);
    }
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->stopped; }), tasks.end());
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->stopped; }));
}

}  // namespace Engine
