#pragma once
// AnalyticsManager: the framework's one front-end for reporting progress and rewarded-video activity.
//
// An abstract singleton component with one report operation per kind of event. Each report that a game
// does not override logs a warning naming it ("Analytics method 'ReportButtonClick' not implemented.")
// and does nothing else, so the caller goes on. IsAnalyticsReady, unless overridden, fails with
// Engine::NotImplementedError "Analytics method 'IsAnalyticsReady' not implemented.".
//
// Reporters call the singleton: AnalyticsManager::Instance(). Main thread only; reports are synchronous.
#include <functional>
#include <string>

#include "Plinth/SingletonBehaviour.h"
#include "Trellis/Analytics/AnalyticsParams.h"
#include "engine/routines/Routine.h"

namespace Engine {
class Component;
}

namespace Marlow::Trellis::Analytics {

class AnalyticsManager : public Plinth::SingletonBehaviour<AnalyticsManager> {
public:
    // Makes sure an analytics manager exists: an existing one, or a new T under the "[Singletons]" holder.
    template <typename T>
    static void AddAnalyticsOnSceneIfMissing() {
        CreateIfDoesntExist<T>(false);
    }

    virtual void ReportLevelStarted(int startedLevelIndex, bool isRestart, bool isSpecial,
                                    const std::string& specialLevelType);
    virtual void ReportLevelCompleted(int completedLevelIndex, bool isRestart, bool isSpecial,
                                      const std::string& specialLevelType);
    virtual void ReportPhaseStarted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                                    const std::string& specialLevelType, int specialLevelId);
    virtual void ReportPhaseCompleted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                                      const std::string& specialLevelType, int specialLevelId);
    virtual void ReportButtonClick(const std::string& buttonAction);
    virtual void ReportItemUnlockedEvent(const std::string& itemId);
    virtual void ReportRVButtonImpression(const std::string& rvLocation, bool adReady);
    virtual void ReportRVButtonClick(const std::string& rvLocation, bool adReady);
    virtual void ReportRVButtonWatched(const std::string& rvLocation);
    virtual void ReportEvent(const std::string& eventName, const AnalyticsParams& eventParams = {});

    virtual bool IsAnalyticsReady();
    // True unless the device reports the internet as not reachable.
    virtual bool IsOnline();

    // Starts RunWhenReadyRoutine on `owner` (which must be given), so the wait ends with the owner.
    void RunWhenReady(Engine::Component* owner, std::function<void()> analyticsAction);
    // Each frame: once IsAnalyticsReady() holds, runs the action and ends; else waits a frame.
    Engine::Routine RunWhenReadyRoutine(std::function<void()> analyticsAction);
};

}  // namespace Marlow::Trellis::Analytics
