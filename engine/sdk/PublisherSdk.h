#pragma once
// PublisherSdk: the stand-in for the publisher's analytics and advertising SDK.
//
//   auto& sdk = app.GetService<Engine::PublisherSdk>();
//   sdk.SetLogFolder(dataFolder);          // the app does this once; without it calls stay in memory
//   sdk.Setup();
//   sdk.MissionStarted(3, {{"missionName", "Level 3"}, {"missionType", "Normal"}});
//   sdk.LogEvent("miniLevelStarted", {{"missionID", 3}, {"miniMissionID", 1}}, PublisherSdk::AnalyticsTarget);
//
// The recent calls are kept in memory (Calls(), for tests: at least the last RecentCallsKept; older ones
// are dropped so a long session stays flat) and, when a log folder is set, every call is appended as one
// JSON line to "analytics.jsonl" there, flushed at once so a crash loses nothing. A line looks like
//   {"seq":2,"frame":120,"time":2.0,"call":"logEvent","name":"rvWatched","targetMask":4,"timed":false,
//    "internal":false,"params":{"location":"shop","lastMissionID":3}}
// with the parameters in the order given. "missionStarted" lines carry "missionId"; "setup" lines no params.
//
// The SDK is meant to be set up before anything is reported. A call made earlier is still recorded (and
// marked "beforeSetup") but logs a warning, so a misordered start-up is visible instead of losing data.
// Fire-and-forget: nothing returns a result. Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/sdk/SdkCall.h"
#include "engine/sdk/SdkParams.h"

namespace Engine {

class PublisherSdk : public Service {
public:
    // The SDK's code for its analytics destination.
    static constexpr std::int64_t AnalyticsTarget = 4;
    static constexpr const char* LogFileName = "analytics.jsonl";
    // Calls() holds at least this many of the latest calls (all of them while there are fewer).
    static constexpr std::size_t RecentCallsKept = 1024;

    // Where "analytics.jsonl" goes; an empty path keeps calls in memory only. Later calls append to the
    // file (earlier runs' lines stay). A folder that cannot be written logs one error naming the file.
    void SetLogFolder(const std::filesystem::path& folder);
    // The log file, or empty when calls stay in memory.
    std::filesystem::path LogFile() const;

    // The one set-up call. A second call logs a warning and is ignored.
    void Setup();
    bool IsSetUp() const { return setUp; }

    void LogEvent(const std::string& eventName, const SdkParams& params, std::int64_t targetMask,
                  bool timed = false, bool internal = false);
    // Game progression: a mission (level) starts, by its number.
    void MissionStarted(int missionId, const SdkParams& params);
    // Game progression: the current mission completes; the parameters identify it.
    void MissionCompleted(const SdkParams& params);

    // The latest calls, oldest first (Setup included while it is among them).
    const std::vector<SdkCall>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }

private:
    void Record(SdkCall call);
    void WriteLine(const SdkCall& call);

    std::vector<SdkCall> calls;
    std::filesystem::path logFile;
    std::ofstream out;
    bool writeFailed = false;
    bool setUp = false;
    long long sequence = 0;
};

}  // namespace Engine
