#pragma once
// ThreadCpuClock: the CPU time the calling thread has used, in seconds. Frame timing reads it next to
// the wall clock: a frame's wall time also holds time the thread was not running (another process or
// thread on its core, a wait on the display), its CPU time only the work it did itself.
//
// A system call (about a microsecond), so read it a few times a frame, not in loops. In a browser there
// is no per-thread clock: it is the wall clock there (the page's one thread).
namespace Engine {

double ThreadCpuSeconds();

}  // namespace Engine
