/*
 * Each level start records the mission number and sets the phase counter back to 1, and the
 * reports that follow read those two fields instead of the level indexes and phase ids passed in.
 * A level start must therefore come before the reports of its phases, its videos and its
 * completion. Completion also writes the mission to the preferences, where StartType finds it at
 * later starts.
 */
#include "Game/Analytics/GleamAnalyticsManager.h"

#include "Game/Inventory/GleamInventory.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/StoredInt.h"
#include "engine/sdk/PublisherSdk.h"

using Marlow::Trellis::Analytics::AnalyticsParams;

namespace {
std::string LevelName(int mission) { return "Level " + std::to_string(mission); }
}  // namespace

void GleamAnalyticsManager::ReportLevelStarted(int, bool isRestart, bool isSpecial, const std::string& specialLevelType) {
    GleamInventory* inventory = GleamInventory::Instance();
    // Thrown before either field changes, so a failed start leaves the previous mission number and
    // phase order in place.
    if (!inventory)
        throw Engine::MissingReferenceError("No GleamInventory to read the level number of the started level from.");
    lastStartedLevel = inventory->ReadLastCompletedUserViewableLevelNumber();
    // Reset ahead of the special-level branch, so phases count from 1 in special levels too.
    currentPhaseOrder = 1;
    if (isSpecial) {
        LogEvent("optionalLevelStarted", SpecialLevelParams(specialLevelType));
        return;
    }
    Sdk().MissionStarted(lastStartedLevel, {{"missionName", LevelName(lastStartedLevel)},
                                            {"missionType", "Normal"},
                                            {"missionStartedType", StartType(isRestart)}});
}

void GleamAnalyticsManager::ReportLevelCompleted(int, bool isRestart, bool isSpecial,
                                                 const std::string& specialLevelType) {
    if (isSpecial) {
        LogEvent("optionalLevelCompleted", SpecialLevelParams(specialLevelType));
    } else {
        Sdk().MissionCompleted({{"missionID", lastStartedLevel},
                                {"missionName", LevelName(lastStartedLevel)},
                                {"missionType", "Normal"},
                                {"missionStartedType", StartType(isRestart)}});
    }
    // Must stay after the report above: StartType compares against the stored mission, and storing
    // first would turn every ordinary completion into a "replay". Special levels store their
    // number here as well.
    Engine::Prefs::SetInt(LastLevel, lastStartedLevel);
}

void GleamAnalyticsManager::ReportPhaseStarted(int, int, const std::string& phaseName, bool, const std::string&, int) {
    LogEvent("miniLevelStarted",
             {{"missionID", lastStartedLevel}, {"miniMissionID", currentPhaseOrder}, {"miniMissionName", phaseName}});
}

void GleamAnalyticsManager::ReportPhaseCompleted(int, int, const std::string& phaseName, bool, const std::string&, int) {
    LogEvent("miniLevelCompleted",
             {{"missionID", lastStartedLevel}, {"miniMissionID", currentPhaseOrder}, {"miniMissionName", phaseName}});
    // Raised only after the event is sent, so a phase's start and completion carry the same
    // number: 1 and 1, then 2 and 2.
    currentPhaseOrder += 1;
}

// Before the first level start of a session lastMissionID is 0, since the field is not loaded from
// the preferences.
void GleamAnalyticsManager::ReportRVButtonImpression(const std::string& rvLocation, bool adReady) {
    LogEvent("rvImpression", {{"location", rvLocation}, {"adReady", adReady}, {"lastMissionID", lastStartedLevel}});
}

void GleamAnalyticsManager::ReportRVButtonClick(const std::string& rvLocation, bool adReady) {
    LogEvent("rvClicked", {{"location", rvLocation}, {"adReady", adReady}, {"lastMissionID", lastStartedLevel}});
}

void GleamAnalyticsManager::ReportRVButtonWatched(const std::string& rvLocation) {
    LogEvent("rvWatched", {{"location", rvLocation}, {"lastMissionID", lastStartedLevel}});
}

// With 7 stored, starting mission 7 gives "replay" and mission 8 gives "new"; a restart gives
// "replay" without reading the store.
std::string GleamAnalyticsManager::StartType(bool isRestart) const {
    return isRestart || Engine::StoredInt::Load(LastLevel, 1, MaxMission, 1, "mission 1", this) == lastStartedLevel
               ? "replay"
               : "new";
}

AnalyticsParams GleamAnalyticsManager::SpecialLevelParams(const std::string& specialLevelType) const {
    return {{"lastMissionID", lastStartedLevel},
            {"optionalLevelType", specialLevelType},
            {"optionalLevelName", "Special " + std::to_string(lastStartedLevel)}};
}

void GleamAnalyticsManager::LogEvent(const std::string& eventName, const AnalyticsParams& params) {
    Sdk().LogEvent(eventName, params, TargetMask, /*timed=*/false, /*internal=*/false);
}

Engine::PublisherSdk& GleamAnalyticsManager::Sdk() {
    return Engine::Application::Current().GetService<Engine::PublisherSdk>();
}
