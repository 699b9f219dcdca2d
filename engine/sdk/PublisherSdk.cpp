/*
 * Turns each reported SDK call into an SdkCall, which Record stamps with frame and time, passes to
 * WriteLine for the log file and then stores in memory. The log file is opened by the first call
 * written to it, not when the folder is set. Once opening or writing fails, file logging stays off
 * until SetLogFolder is called again, while the in-memory list goes on filling.
 */
#include "engine/sdk/PublisherSdk.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

// The names are written to the log as the "call" field, so renaming one changes the file format;
// "unknown" is left for values outside the enum.
const char* SdkCallKindName(SdkCallKind kind) {
    switch (kind) {
        case SdkCallKind::Setup: return "setup";
        case SdkCallKind::LogEvent: return "logEvent";
        case SdkCallKind::MissionStarted: return "missionStarted";
        case SdkCallKind::MissionCompleted: return "missionCompleted";
    }
    return "unknown";
}

namespace {

// A key given twice yields one field, which keeps its first position but takes the last value.
nlohmann::ordered_json ToJson(const SdkParams& params) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& p : params)
        std::visit([&](const auto& v) { object[p.key] = v; }, p.value.value);
    return object;
}

}  // namespace

void PublisherSdk::SetLogFolder(const std::filesystem::path& folder) {
    // Closing makes the next WriteLine open the new file, and clearing writeFailed gives that file
    // a fresh try; sequence is not reset.
    out.close();
    writeFailed = false;
    logFile = folder.empty() ? std::filesystem::path() : folder / LogFileName;
}

std::filesystem::path PublisherSdk::LogFile() const { return logFile; }

void PublisherSdk::Setup() {
    if (setUp) {
        Log::Warning("PublisherSdk: Setup() called again; the SDK is already set up.");
        return;
    }
    setUp = true;
    SdkCall call;
    call.kind = SdkCallKind::Setup;
    Record(std::move(call));
}

void PublisherSdk::LogEvent(const std::string& eventName, const SdkParams& params, std::int64_t targetMask,
                            bool timed, bool internal) {
    SdkCall call;
    call.kind = SdkCallKind::LogEvent;
    call.eventName = eventName;
    call.params = params;
    call.targetMask = targetMask;
    call.timed = timed;
    call.internal = internal;
    Record(std::move(call));
}

void PublisherSdk::MissionStarted(int missionId, const SdkParams& params) {
    SdkCall call;
    call.kind = SdkCallKind::MissionStarted;
    call.missionId = missionId;
    call.params = params;
    Record(std::move(call));
}

void PublisherSdk::MissionCompleted(const SdkParams& params) {
    SdkCall call;
    call.kind = SdkCallKind::MissionCompleted;
    call.params = params;
    Record(std::move(call));
}

void PublisherSdk::Record(SdkCall call) {
    if (!setUp && call.kind != SdkCallKind::Setup) {
        call.beforeSetup = true;
        std::string what = call.kind == SdkCallKind::LogEvent ? "LogEvent('" + call.eventName + "')"
                                                               : std::string(SdkCallKindName(call.kind));
        Log::Warning("PublisherSdk: " + what + " called before Setup(); recorded anyway.");
    }
    // Without a current application, frame and time stay 0.
    if (Application* app = Application::TryCurrent()) {
        call.frame = app->TimeData().frameCount;
        call.time = app->TimeData().unscaledTime;
    }
    // Must run before the push_back below, which moves the call's contents away.
    WriteLine(call);
    // Dropping the older half at twice the limit keeps each call O(1) on average.
    if (calls.size() >= 2 * RecentCallsKept)
        calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(calls.size() - RecentCallsKept));
    // With 2048 calls stored, the trim above removes the oldest 1024, so this push leaves 1025.
    calls.push_back(std::move(call));
}

void PublisherSdk::WriteLine(const SdkCall& call) {
    if (logFile.empty() || writeFailed) return;
    if (!out.is_open()) {
        out.open(logFile, std::ios::app);
        if (!out) {
            writeFailed = true;
            Log::Error("PublisherSdk: cannot write the analytics log '" + logFile.string() +
                       "'; calls are kept in memory only.");
            return;
        }
    }
    nlohmann::ordered_json line;
    // Calls made while no file is in use take no number. Counting starts at 1 for each
    // PublisherSdk, so numbers repeat in a file that several runs append to.
    line["seq"] = ++sequence;
    line["frame"] = call.frame;
    line["time"] = call.time;
    line["call"] = SdkCallKindName(call.kind);
    if (call.kind == SdkCallKind::LogEvent) {
        line["name"] = call.eventName;
        line["targetMask"] = call.targetMask;
        line["timed"] = call.timed;
        line["internal"] = call.internal;
    }
    if (call.kind == SdkCallKind::MissionStarted) line["missionId"] = call.missionId;
    if (call.kind != SdkCallKind::Setup) line["params"] = ToJson(call.params);
    if (call.beforeSetup) line["beforeSetup"] = true;
    out << line.dump() << '\n';
    out.flush();
    // Checked after the flush, because a buffered write may not show its failure sooner.
    if (!out) {
        writeFailed = true;
        Log::Error("PublisherSdk: writing the analytics log '" + logFile.string() + "' failed; calls are kept "
                   "in memory only.");
    }
}

}  // namespace Engine
