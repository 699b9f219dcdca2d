#pragma once
// One recorded call into the publisher's SDK, as the SDK received it.
#include <cstdint>
#include <string>

#include "engine/sdk/SdkParams.h"

namespace Engine {

enum class SdkCallKind { Setup, LogEvent, MissionStarted, MissionCompleted };

// "setup", "logEvent", "missionStarted", "missionCompleted": the names used in the log file.
const char* SdkCallKindName(SdkCallKind kind);

struct SdkCall {
    SdkCallKind kind = SdkCallKind::Setup;
    std::string eventName;       // LogEvent only
    SdkParams params;            // LogEvent, MissionStarted, MissionCompleted
    std::int64_t targetMask = 0; // LogEvent only
    bool timed = false;          // LogEvent only
    bool internal = false;       // LogEvent only
    int missionId = 0;           // MissionStarted only
    bool beforeSetup = false;    // made before Setup(); recorded anyway
    long long frame = 0;         // engine frame of the call
    double time = 0;             // engine unscaled time of the call, seconds
};

}  // namespace Engine
