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

class RoutineTask : public std::enable_shared_from_this<RoutineTask> {
public:
    std::vector<Routine::Handle> stack;  // innermost last
    const void* ownerKey = nullptr;      // groups the tasks one owner started
    std::shared_ptr<const void> lifeToken;
    OwnerAliveTest ownerAlive = nullptr; // null: always alive
    bool stopped = false;
    bool running = false;
    // The innermost frame's wait, copied here so a sleeping task costs one look at the task per frame.
    RoutineWait::Kind waitKind = RoutineWait::Kind::None;
    long long wakeFrame = 0;
    double wakeAt = 0;
    std::uint64_t sequence = 0;  // start order
    bool sleeping = false;       // in a timer heap, not in the per-frame list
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
    bool Ready(const RoutineWait& wait) const;
    // The task's copied wait is over (predicates are checked in Step).
    bool Awake(const RoutineTask& task) const;
    // Resumes the task's innermost frame while it is ready; false when the task has ended.
    bool Step(RoutineTask& task);
    void Fail(RoutineTask& task, std::exception_ptr error);
    // Files a live task after a step: into a timer heap when it waits on a clock, else into `polledList`.
    void Park(RoutineTask& task, std::vector<RoutineTask*>& polledList);
    void DropStoppedTimers();
    // The end of a tick: tasks started during it join the list, ended tasks are freed.
    void FinishTick();

    struct Timer {
        double at;
        std::uint64_t sequence;
        std::shared_ptr<RoutineTask> task;
    };
    // Earliest first, then start order (a heap keeps the greatest on top).
    struct LaterTimer {
        bool operator()(const Timer& a, const Timer& b) const {
            return a.at != b.at ? a.at > b.at : a.sequence > b.sequence;
        }
    };
    void PopDue(std::vector<Timer>& heap, double now);

    std::vector<std::shared_ptr<RoutineTask>> tasks;  // every task, in start order
    std::vector<RoutineTask*> polled;                 // not sleeping, in start order
    std::vector<Timer> scaledTimers, realTimers;      // heaps of sleeping tasks
    // Scratch kept between frames, so a frame allocates nothing.
    std::vector<RoutineTask*> due, nextPolled, startedDuringTick;
    std::uint64_t nextSequence = 0;
    std::size_t stoppedSleepers = 0;  // stopped while in a heap, not yet dropped from it
    bool ticking = false;
    bool tasksEnded = false;  // some task ended since `tasks` was last compacted
    RoutineClock clock;
    ErrorHandler onError;
};

}  // namespace Engine
