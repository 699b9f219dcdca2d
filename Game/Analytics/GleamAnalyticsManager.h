#pragma once
// GleamAnalyticsManager: the game's analytics manager. It turns level, phase and rewarded-video reports
// into calls of the publisher's SDK (Engine::PublisherSdk), always to target mask 4, timed and internal
// false. Missions are numbered by the level number the player sees (GleamInventory's
// ReadLastCompletedUserViewableLevelNumber at each level start); phases by their order in the level.
//
//   level started, ordinary  -> MissionStarted(mission, missionName, missionType, missionStartedType)
//   level started, special   -> "optionalLevelStarted"   lastMissionID, optionalLevelType, optionalLevelName
//   level completed, ordinary-> MissionCompleted(missionID, missionName, missionType, missionStartedType)
//   level completed, special -> "optionalLevelCompleted" lastMissionID, optionalLevelType, optionalLevelName
//   phase started / completed-> "miniLevelStarted" / "miniLevelCompleted"  missionID, miniMissionID, miniMissionName
//   RV impression / click    -> "rvImpression" / "rvClicked"  location, adReady, lastMissionID
//   RV watched               -> "rvWatched"  location, lastMissionID
//
// "ANALYTICS_LAST_LEVEL" (stored int, 1 when missing) keeps the mission last reported completed, so a
// level started again after it was completed is reported as a "replay", a new one as "new".
// A level start without a GleamInventory to read the level number from throws
// Engine::MissingReferenceError. Button clicks, item unlocks, ReportEvent and IsAnalyticsReady keep the
// framework's defaults.
// Created at start-up under "[Singletons]" (as "[AnalyticsManager]") unless the first scene holds one.
#include <cstdint>
#include <string>

#include "Trellis/Analytics/AnalyticsManager.h"

namespace Engine {
class PublisherSdk;
}

class GleamAnalyticsManager : public Marlow::Trellis::Analytics::AnalyticsManager {
public:
    static constexpr std::int64_t TargetMask = 4;

    void ReportLevelStarted(int startedLevelIndex, bool isRestart, bool isSpecial,
                            const std::string& specialLevelType) override;
    void ReportLevelCompleted(int completedLevelIndex, bool isRestart, bool isSpecial,
                              const std::string& specialLevelType) override;
    void ReportPhaseStarted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                            const std::string& specialLevelType, int specialLevelId) override;
    void ReportPhaseCompleted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                              const std::string& specialLevelType, int specialLevelId) override;
    void ReportRVButtonImpression(const std::string& rvLocation, bool adReady) override;
    void ReportRVButtonClick(const std::string& rvLocation, bool adReady) override;
    void ReportRVButtonWatched(const std::string& rvLocation) override;

private:
    static constexpr const char* LastLevel = "ANALYTICS_LAST_LEVEL";
    // A mission number is a level number the player saw: from 1, far below the int limit.
    static constexpr int MaxMission = 1'000'000'000;

    // "replay" for a restart or when the mission is the one last reported completed; else "new".
    std::string StartType(bool isRestart) const;
    Marlow::Trellis::Analytics::AnalyticsParams SpecialLevelParams(const std::string& specialLevelType) const;
    void LogEvent(const std::string& eventName, const Marlow::Trellis::Analytics::AnalyticsParams& params);
    static Engine::PublisherSdk& Sdk();

    int lastStartedLevel = 0;
    int currentPhaseOrder = 1;
};
