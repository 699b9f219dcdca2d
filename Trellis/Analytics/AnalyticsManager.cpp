/*
 * Gives each report a default that only logs, and lets other code delay work until analytics is
 * ready. RunWhenReady starts a polling routine on the caller's component, and that routine asks
 * IsAnalyticsReady until it holds. Reports do not check readiness themselves, so a caller that
 * depends on it goes through RunWhenReady.
 */
#include "Trellis/Analytics/AnalyticsManager.h"

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/device/InternetReachability.h"

namespace Marlow::Trellis::Analytics {

namespace {
std::string NotImplementedMessage(const char* method) {
    return std::string("Analytics method '") + method + "' not implemented.";
}
}  // namespace

// Parameters stay unnamed here and in the other defaults because nothing is done with them; an
// override receives the full values.
void AnalyticsManager::ReportLevelStarted(int, bool, bool, const std::string&) {
    Engine::Log::Warning(NotImplementedMessage("ReportLevelStarted"), this);
}

void AnalyticsManager::ReportLevelCompleted(int, bool, bool, const std::string&) {
    Engine::Log::Warning(NotImplementedMessage("ReportLevelCompleted"), this);
}

void AnalyticsManager::ReportPhaseStarted(int, int, const std::string&, bool, const std::string&, int) {
    Engine::Log::Warning(NotImplementedMessage("ReportPhaseStarted"), this);
}

void AnalyticsManager::ReportPhaseCompleted(int, int, const std::string&, bool, const std::string&, int) {
    Engine::Log::Warning(NotImplementedMessage("ReportPhaseCompleted"), this);
}

void AnalyticsManager::ReportButtonClick(const std::string&) {
    Engine::Log::Warning(NotImplementedMessage("ReportButtonClick"), this);
}

void AnalyticsManager::ReportItemUnlockedEvent(const std::string&) {
    Engine::Log::Warning(NotImplementedMessage("ReportItemUnlockedEvent"), this);
}

void AnalyticsManager::ReportRVButtonImpression(const std::string&, bool) {
    Engine::Log::Warning(NotImplementedMessage("ReportRVButtonImpression"), this);
}

void AnalyticsManager::ReportRVButtonClick(const std::string&, bool) {
    Engine::Log::Warning(NotImplementedMessage("ReportRVButtonClick"), this);
}

void AnalyticsManager::ReportRVButtonWatched(const std::string&) {
    Engine::Log::Warning(NotImplementedMessage("ReportRVButtonWatched"), this);
}

void AnalyticsManager::ReportEvent(const std::string&, const AnalyticsParams&) {
    Engine::Log::Warning(NotImplementedMessage("ReportEvent"), this);
}

// Throws where the reports only warn, since a query has to give an answer. Under this default,
// RunWhenReadyRoutine fails at its first check and its action does not run.
bool AnalyticsManager::IsAnalyticsReady() { throw Engine::NotImplementedError(NotImplementedMessage("IsAnalyticsReady")); }

bool AnalyticsManager::IsOnline() {
    return Engine::Application::Current().GetService<Engine::InternetReachability>().IsReachable();
}

void AnalyticsManager::RunWhenReady(Engine::Component* owner, std::function<void()> analyticsAction) {
    // The wait needs a component to run on, so a null owner is refused before any routine is
    // created.
    if (!owner) throw Engine::ArgumentError("owner", "RunWhenReady needs a component to run its wait on.");
    owner->StartCoroutine(RunWhenReadyRoutine(std::move(analyticsAction)));
}

Engine::Routine AnalyticsManager::RunWhenReadyRoutine(std::function<void()> analyticsAction) {
    // The routine may outlive this manager (it runs on another component): check it every frame.
    Engine::Ref<AnalyticsManager> self(this);
    while (true) {
        // Tested before each use of the manager, because it may have been destroyed during the
        // frame just waited.
        if (!self) throw Engine::MissingReferenceError("The analytics manager was destroyed before it was ready.");
        // Checked before the first wait, so a manager that is already ready runs the action
        // without losing a frame; one that becomes ready at the third check costs two waits.
        if (self->IsAnalyticsReady()) break;
        co_await Engine::NextFrame();
    }
    // An empty action is allowed: the routine then serves purely as a wait.
    if (analyticsAction) analyticsAction();
}

}  // namespace Marlow::Trellis::Analytics
