/*
 * Turns the thread's CPU clock, or a steady clock where that is lacking, into seconds.
 */
#include "engine/core/ThreadCpuClock.h"

#include <chrono>
#include <ctime>

namespace Engine {

double ThreadCpuSeconds() {
#if defined(__EMSCRIPTEN__) || !defined(CLOCK_THREAD_CPUTIME_ID)
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
#else
    timespec now{};
    // A failed read yields 0, not an error.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
#endif
}

}  // namespace Engine
