#include "engine/routines/RoutineScheduler.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {

void DestroyFrames(RoutineTask& task) {
    auto stack = std::move(task.stack);
    task.stack.clear();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

}  // namespace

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
    Routine::Handle h = routine.Release();
    h.promise().task = task.get();
    task->stack.push_back(h);
    tasks.push_back(task);
    Entry entry{h, task.get(), ownerAlive, task->lifeToken.get(), nextSequence++, 0, 0, RoutineWait::Kind::None};
    if (runningTask) outerRunning.push_back(runningTask);
    const bool waits = Step(entry);
    if (runningTask) outerRunning.pop_back();
    // One started in a tick runs from the next.
    if (waits && !Sleep(entry)) (ticking ? startedDuringTick : polled).push_back(entry);
    return RoutineHandle(task);
}

void RoutineScheduler::MarkStopped(RoutineTask& task) {
    if (task.stopped) return;
    task.stopped = true;
    ++endedTasks;
}

bool RoutineScheduler::IsRunning(const RoutineTask& task) const {
    return &task == runningTask || std::find(outerRunning.begin(), outerRunning.end(), &task) != outerRunning.end();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto task = handle.task.lock();
    if (!task || task->stopped) return;
    MarkStopped(*task);
    ++stops;
    if (task->sleeping) ++stoppedSleepers;
    // A task stopping itself (or one whose step started the routine stopping it) keeps its frames until
    // its step returns; others go now.
    if (!IsRunning(*task)) DestroyFrames(*task);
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
    if (ticking) return;  // the tick under way still reads its lists; it drops the stopped tasks as it ends
    tasks.clear();
    polled.clear();
    scaledTimers.clear();
    realTimers.clear();
    sleepers.clear();
    freeSleeperSlots.clear();
    startedDuringTick.clear();
    stopsCleared = stops;
    endedTasks = 0;
    stoppedSleepers = 0;
}

bool RoutineScheduler::Sleep(const Entry& entry) {
    std::vector<Timer>* heap = entry.waitKind == RoutineWait::Kind::ScaledTime ? &scaledTimers
                               : entry.waitKind == RoutineWait::Kind::RealTime ? &realTimers
                                                                               : nullptr;
    if (!heap) return false;
    std::uint32_t slot = 0;
    if (freeSleeperSlots.empty()) {
        slot = static_cast<std::uint32_t>(sleepers.size());
        sleepers.push_back(entry);
    } else {
        slot = freeSleeperSlots.back();
        freeSleeperSlots.pop_back();
        sleepers[slot] = entry;
    }
    entry.task->sleeping = true;  // kept in `tasks` while asleep, even once stopped
    heap->push_back(Timer{entry.wakeAt, entry.sequence, slot});
    std::push_heap(heap->begin(), heap->end(), LaterTimer{});
    return true;
}

void RoutineScheduler::PopDue(std::vector<Timer>& heap, double now) {
    // The same slack as Awake: sixty frames of 1/60 s must add up to one second.
    while (!heap.empty() && heap.front().at - 1e-6 <= now) {
        std::pop_heap(heap.begin(), heap.end(), LaterTimer{});
        const std::uint32_t slot = heap.back().slot;
        heap.pop_back();
        freeSleeperSlots.push_back(slot);
        const Entry& entry = sleepers[slot];
        entry.task->sleeping = false;
        if (entry.task->stopped)
            --stoppedSleepers;
        else
            due.push_back(entry);
    }
}

void RoutineScheduler::DropStoppedTimers() {
    for (auto* heap : {&scaledTimers, &realTimers}) {
        heap->erase(std::remove_if(heap->begin(), heap->end(),
                                   [this](const Timer& t) {
                                       RoutineTask& task = *sleepers[t.slot].task;
                                       if (!task.stopped) return false;
                                       task.sleeping = false;
                                       freeSleeperSlots.push_back(t.slot);
                                       return true;
                                   }),
                    heap->end());
        std::make_heap(heap->begin(), heap->end(), LaterTimer{});
    }
    stoppedSleepers = 0;
}

bool RoutineScheduler::Awake(const Entry& entry) const {
    if (entry.waitKind == RoutineWait::Kind::Frame) return clock.frame > entry.wakeFrame;  // the common case first
    // A little slack: sixty frames of 1/60 s must add up to one second.
    if (entry.waitKind == RoutineWait::Kind::ScaledTime)
        return clock.frame > entry.wakeFrame && clock.time >= entry.wakeAt - 1e-6;
    if (entry.waitKind == RoutineWait::Kind::RealTime)
        return clock.frame > entry.wakeFrame && clock.unscaledTime >= entry.wakeAt - 1e-6;
    return true;
}

bool RoutineScheduler::End(RoutineTask& task) {
    MarkStopped(task);
    DestroyFrames(task);
    return false;
}

bool RoutineScheduler::Fail(RoutineTask& task, std::exception_ptr error) {
    MarkStopped(task);
    if (onError) onError(error, task.ownerKey);
    return End(task);
}

inline void RoutineScheduler::Resume(const RoutineTask& task, Routine::Handle top) {
    const RoutineTask* outer = std::exchange(runningTask, &task);
    top.promise().waitKind = RoutineWait::Kind::None;
    top.resume();  // a routine's own exceptions stay in its promise
    runningTask = outer;
}

RoutineScheduler::Check RoutineScheduler::CheckPredicate(Entry& entry) {
    RoutineTask& task = *entry.task;
    const RoutineWait* wait = entry.top.promise().wait;
    bool holds = false;
    const std::uint64_t stopsBefore = stops;
    const RoutineTask* outer = std::exchange(runningTask, &task);
    try {
        holds = !wait->ready || wait->ready();
    } catch (...) {
        runningTask = outer;
        Fail(task, std::current_exception());
        return Check::Ended;
    }
    runningTask = outer;
    if (stops != stopsBefore && task.stopped) {  // it stopped its own routine
        End(task);
        return Check::Ended;
    }
    return holds ? Check::Holds : Check::Waits;
}

inline bool RoutineScheduler::Step(Entry& entry) {
    if (entry.ownerAlive && !entry.ownerAlive(entry.lifeToken)) return End(*entry.task);
    if (entry.waitKind == RoutineWait::Kind::Predicate) {
        const Check check = CheckPredicate(entry);
        if (check != Check::Holds) return check == Check::Waits;
    }
    // The common step, kept short: one resume that ends in another frame wait, with nothing stopped
    // meanwhile. Such a frame is not done and has no exception (both would leave its wait None), so only
    // the entry and the frame are read; anything else is sorted out by Settle.
    const std::uint64_t stopsBefore = stops;
    Resume(*entry.task, entry.top);
    if (entry.top.promise().waitKind != RoutineWait::Kind::Frame || stops != stopsBefore) return Settle(entry);
    entry.waitKind = RoutineWait::Kind::Frame;
    entry.wakeFrame = clock.frame;
    return true;
}

bool RoutineScheduler::Settle(Entry& entry) {
    RoutineTask& task = *entry.task;
    for (;;) {
        Routine::Handle top = entry.top;
        auto& promise = top.promise();
        if (promise.exception) return Fail(task, promise.exception);
        if (task.stopped) return End(task);  // stopped itself, or by what it ran
        if (top.done()) {
            task.stack.pop_back();
            top.destroy();
            if (task.stack.empty()) return End(task);
            entry.top = task.stack.back();  // the routine that awaited it goes on at once
        } else if (promise.waitKind == RoutineWait::Kind::None) {
            entry.top = task.stack.back();  // it awaited another routine, which runs now (or suspended bare)
        } else {
            entry.waitKind = promise.waitKind;
            entry.wakeFrame = clock.frame;
            if (promise.waitKind == RoutineWait::Kind::ScaledTime) entry.wakeAt = clock.time + promise.wait->seconds;
            if (promise.waitKind == RoutineWait::Kind::RealTime)
                entry.wakeAt = clock.unscaledTime + promise.wait->seconds;
            if (promise.waitKind != RoutineWait::Kind::Predicate) return true;
            // Checked at once: a predicate that already holds does not wait.
            const Check check = CheckPredicate(entry);
            if (check != Check::Holds) return check == Check::Waits;
        }
        Resume(task, entry.top);
    }
}

bool RoutineScheduler::StepPolled(bool predicatesOnly) {
    bool predicateWaits = false;
    std::size_t kept = 0;
    const std::size_t count = polled.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The frames lie anywhere in memory: ask for one a few entries ahead while this one runs.
        if (i + 4 < count) __builtin_prefetch(polled[i + 4].top.address());
        Entry& entry = polled[i];
        // A stopped task's frames are gone: its entry is dropped before anything else is read.
        if (StopsPending() && entry.task->stopped) continue;
        const bool go = predicatesOnly ? entry.waitKind == RoutineWait::Kind::Predicate : Awake(entry);
        if (go && !Step(entry)) continue;
        if (entry.waitKind != RoutineWait::Kind::Frame) {
            if (Sleep(entry)) continue;
            predicateWaits = predicateWaits || entry.waitKind == RoutineWait::Kind::Predicate;
        }
        if (kept != i) polled[kept] = entry;
        ++kept;
    }
    polled.erase(polled.begin() + static_cast<std::ptrdiff_t>(kept), polled.end());
    return predicateWaits;
}

void RoutineScheduler::Tick(const RoutineClock& now) {
    clock = now;
    ticking = true;
    due.clear();
    PopDue(scaledTimers, clock.time);
    PopDue(realTimers, clock.unscaledTime);
    // The timers that came due join the tasks looked at every frame, in start order. The list does not
    // change while it is stepped (tasks started meanwhile wait in `startedDuringTick`), and no task is freed
    // before the end of Tick.
    if (!due.empty()) {
        auto bySequence = [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; };
        std::sort(due.begin(), due.end(), bySequence);
        merged.clear();
        std::size_t i = 0;
        for (const Entry& timer : due) {
            while (i < polled.size() && polled[i].sequence < timer.sequence) merged.push_back(polled[i++]);
            merged.push_back(timer);
        }
        merged.insert(merged.end(), polled.begin() + static_cast<std::ptrdiff_t>(i), polled.end());
        polled.swap(merged);
    }
    // A predicate may have come true through a task stepped after it (a routine waiting for another's
    // end): look again, so such a wait ends in the frame its condition does.
    if (StepPolled(false)) StepPolled(true);
    FinishTick();
}

void RoutineScheduler::FinishTick() {
    polled.insert(polled.end(), startedDuringTick.begin(), startedDuringTick.end());
    startedDuringTick.clear();
    ticking = false;
    if (StopsPending()) {
        polled.erase(std::remove_if(polled.begin(), polled.end(), [](const Entry& e) { return e.task->stopped; }),
                     polled.end());
        stopsCleared = stops;
    }
    // Ended tasks are dropped once they are many, so a frame in which one ends does not read every task.
    // Stopped sleepers are dropped from the heaps the same way, and their tasks freed after.
    if (stoppedSleepers > 64 && stoppedSleepers * 2 > scaledTimers.size() + realTimers.size()) DropStoppedTimers();
    if (endedTasks > 64 && endedTasks * 2 > tasks.size()) {
        tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->stopped && !t->sleeping; }),
                    tasks.end());
        endedTasks = stoppedSleepers;  // the stopped ones kept: those still in a heap
    }
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tasks.begin(), tasks.end(), [](const auto& t) { return !t->stopped; }));
}

}  // namespace Engine
