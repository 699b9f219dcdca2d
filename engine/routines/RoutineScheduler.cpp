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

RoutineHandle RoutineScheduler::Start(Routine routine, const void* ownerKey, std::function<bool()> ownerAlive) {
    if (!routine.Valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->ownerKey = ownerKey;
    task->ownerAlive = std::move(ownerAlive);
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

void RoutineScheduler::Fail(RoutineTask& task, std::exception_ptr error) {
    task.stopped = true;
    if (onError) onError(error, task.ownerKey);
}

bool RoutineScheduler::Step(RoutineTask& task) {
    if (task.stopped || task.running) return !task.stopped;
    if (task.ownerAlive && !task.ownerAlive()) {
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
        if (!ready) break;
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
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        if (!task->stopped) Step(*task);
    }
    // A predicate may have come true through a task stepped after it (a routine waiting for another's
    // end): look again, so such a wait ends in the frame its condition does.
    for (std::size_t i = 0; i < count && i < tasks.size(); ++i) {
        std::shared_ptr<RoutineTask> task = tasks[i];
        if (task->stopped || task->stack.empty()) continue;
        if (task->stack.back().promise().wait.kind == RoutineWait::Kind::Predicate) Step(*task);
    }
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->stopped; }), tasks.end());
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->stopped; }));
}

}  // namespace Engine
