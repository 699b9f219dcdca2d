/*
 * Forwards the static accessors to the TimeState of the current Application; realtimeSinceStartup
 * alone reads a steady clock instead.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Application.h"

namespace Engine {
namespace {
const TimeState& State() { return Application::Current().TimeData(); }
// Set during static initialization, so real time counts from about program start, not from the
// first frame.
const auto processStart = std::chrono::steady_clock::now();
}  // namespace

float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
double Time::time() { return State().time; }
double Time::unscaledTime() { return State().unscaledTime; }
double Time::realtimeSinceStartup() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
}
long long Time::frameCount() { return State().frameCount; }
float Time::timeScale() { return State().timeScale; }
// Negative values are stored as 0; there is no upper limit.
void Time::SetTimeScale(float value) { Application::Current().TimeData().timeScale = value < 0 ? 0 : value; }
float Time::maximumDeltaTime() { return State().maximumDeltaTime; }

}  // namespace Engine
