#pragma once
// Runs routines in the frame loop. Each started routine is a task: a stack of coroutine frames (a routine
// and the routines it awaits). A task belongs to an owner, given as a liveness test and a stop key; the
// task ends when its routine returns, when it is stopped, when its owner dies, or when a step throws.
//
// A task waiting on a clock (WaitForSeconds, realtime or scaled) sleeps in a timer heap and costs nothing
// per frame until its time comes; tasks waiting a frame or on a predicate are looked at every frame.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routines/Routine.h"

namespace Engine {

struct RoutineClock {
    long long frame = 0;
    double time = 0;          // scaled
    double unscaledTime = 0;  // real
};

// Tells from an owner's life token whether the owner still lives.
using OwnerAliveTest = bool (*)(const void* lifeToken);

// The cold part of a task: what only starting, stopping, awaiting another routine and ending touch.
class RoutineTask : public std::enable_shared_from_this<RoutineTask> {
public:
    std::vector<Routine::Handle> stack;  // innermost last
    const void* ownerKey = nullptr;      // groups the tasks one owner started
    std::shared_ptr<const void> lifeToken;
    bool stopped = false;
    bool sleeping = false;  // in a timer heap
    ~RoutineTask();
};

// Returned by Start; stops the task it names, or nothing once that task has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineTask> t) : task(std::move(t)) {}
    bool IsRunning() const;
    bool operator==(const RoutineHandle& other) const { return !task.owner_before(other.task) && !other.task.owner_before(task); }
    explicit operator bool() const { return IsRunning(); }

private:
    friend class RoutineScheduler;
    std::weak_ptr<RoutineTask> task;
};

class RoutineScheduler {
public:
    // How an exception that escaped a routine step is reported (the engine logs it with the owner).
    using ErrorHandler = std::function<void(std::exception_ptr, const void* ownerKey)>;

    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void SetErrorHandler(ErrorHandler handler) { onError = std::move(handler); }
    // The clock a wait is measured from when it starts.
    void SetClock(const RoutineClock& c) { clock = c; }
    const RoutineClock& Clock() const { return clock; }

    // Runs the routine at once up to its first wait; an invalid routine or one that ends at once gives a
    // handle that is not running.
    // The task dies with its owner: ownerAlive(lifeToken.get()) false stops it.
    RoutineHandle Start(Routine routine, const void* ownerKey = nullptr, std::shared_ptr<const void> lifeToken = {},
                        OwnerAliveTest ownerAlive = nullptr);
    void Stop(const RoutineHandle& handle);
    void StopAll(const void* ownerKey);
    void StopEverything();

    // Resumes every task whose wait is over, once each, in start order.
    void Tick(const RoutineClock& now);

    std::size_t ActiveCount() const;

private:
    // What a tick reads of a task, kept by value in the per-frame list and the timer heaps so that a tick
    // walks memory in order and touches only these and the frames it resumes.
    struct Entry {
        Routine::Handle top;  // innermost frame
        RoutineTask* task;
        OwnerAliveTest ownerAlive;  // null: always alive
        const void* lifeToken;
        std::uint64_t sequence;  // start order
        long long wakeFrame;     // resume once the clock's frame is past it...
        double wakeAt;           // ...and, for a time wait, once its clock reaches this
        RoutineWait::Kind waitKind;
    };

    // The entry's frame or time wait is over (predicates are checked in Step).
    bool Awake(const Entry& entry) const;
    // Resumes the task while its wait is over and files its next wait in the entry; false when it ended.
    bool Step(Entry& entry);
    // After a resume that did not simply wait a frame: the general case of a step.
    bool Settle(Entry& entry);
    enum class Check { Waits, Holds, Ended };
    Check CheckPredicate(Entry& entry);
    // Resumes the frame once with the task marked as running, so a stop from inside leaves the task's
    // frames to the step.
    void Resume(const RoutineTask& task, Routine::Handle top);
    bool Fail(RoutineTask& task, std::exception_ptr error);
    bool End(RoutineTask& task);
    void MarkStopped(RoutineTask& task);
    // A stop since the per-frame list was last cleared of stopped tasks: its entries must be checked.
    bool StopsPending() const { return stops != stopsCleared; }
    // Steps the per-frame list in place (all whose wait is over, or only the predicate waits), keeping the
    // tasks that still wait a frame or on a predicate; true when one waits on a predicate.
    bool StepPolled(bool predicatesOnly);
    // Files a task waiting on a clock into its timer heap; false for any other wait.
    bool Sleep(const Entry& entry);
    void DropStoppedTimers();
    // The end of a tick: tasks started during it join the list, stopped ones leave it, ended tasks are freed.
    void FinishTick();

    bool IsRunning(const RoutineTask& task) const;

    // A heap node, small so that a heap moves little: the sleeping task's entry waits in `sleepers`.
    struct Timer {
        double at;
        std::uint64_t sequence;
        std::uint32_t slot;  // in `sleepers`
    };
    // Earliest first, then start order (a heap keeps the greatest on top).
    struct LaterTimer {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.at != b.at ? a.at > b.at : a.sequence > b.sequence;
        }
    };
    void PopDue(std::vector<Timer>& heap, double now);

    std::vector<std::shared_ptr<RoutineTask>> tasks;  // every task, in start order (ended ones until compacted)
    std::vector<Entry> polled;                        // not sleeping, in start order
    std::vector<Timer> scaledTimers, realTimers;      // heaps of sleeping tasks
    std::vector<Entry> sleepers;                      // their entries, by slot
    std::vector<std::uint32_t> freeSleeperSlots;
    // Scratch kept between frames, so a frame allocates nothing.
    std::vector<Entry> due, merged, startedDuringTick;
    // The task in a step, and the tasks whose steps started it (a routine starting another steps it at
    // once): a stop of any of them leaves the frames to its step.
    const RoutineTask* runningTask = nullptr;
    std::vector<const RoutineTask*> outerRunning;
    std::uint64_t nextSequence = 0;
    std::uint64_t stops = 0, stopsCleared = 0;  // Stop calls so far; how many the per-frame list is clear of
    std::size_t endedTasks = 0;                 // in `tasks`, not yet compacted away (or still asleep)
    std::size_t stoppedSleepers = 0;            // stopped while in a heap, not yet dropped from it
    bool ticking = false;
    RoutineClock clock;
    ErrorHandler onError;
};

}  // namespace Engine
