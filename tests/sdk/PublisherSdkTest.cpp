/*
 * Drives the PublisherSdk service and checks the two records it leaves: the in-memory list behind
 * Calls() and, once a log folder is set, analytics.jsonl with one JSON object per line. The
 * fixture takes the service from an Application built afresh for each test. Tests that read the
 * file set the folder before Setup(), so the setup call is itself the first line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/sdk/PublisherSdk.h"
#include "tests/prefs/TempFolder.h"

using namespace Engine;

namespace {

// ordered_json keeps keys as the file has them, where plain json would sort them, so dump() can be
// compared with text to check parameter order. A malformed line makes parse throw, which fails the
// test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(ReadBytes(file));
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

class PublisherSdkTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEchoToStderr(false); }
    Application app;
    // Must stay below app, since members are initialised in declaration order and this one is
    // fetched from it.
    PublisherSdk& sdk = app.GetService<PublisherSdk>();
};

TEST_F(PublisherSdkTest, EachCallIsOneJsonLineWithParametersInOrder) {
    TempFolder folder;
    sdk.SetLogFolder(folder.Path());
    sdk.Setup();
    // Setup is logged before these frames and the next call after them, so that call's line
    // carries frame 3.
    app.RunFrames(3);
    sdk.MissionStarted(2, {{"missionName", "Level 2"}, {"missionType", "Normal"}, {"missionStartedType", "new"}});
    // 0.5 is exact in binary, so the float prints as 0.5 with no rounding digits.
    sdk.LogEvent("rvImpression", {{"location", "shop"}, {"adReady", false}, {"lastMissionID", 2}, {"ratio", 0.5f}},
                 PublisherSdk::AnalyticsTarget);
    sdk.MissionCompleted({{"missionID", 2}, {"missionName", "Level 2"}});

    auto lines = ReadLines(folder / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["call"], "setup");
    // A call without parameters leaves the key out rather than writing an empty object.
    EXPECT_FALSE(lines[0].contains("params"));

    EXPECT_EQ(lines[1]["call"], "missionStarted");
    EXPECT_EQ(lines[1]["missionId"], 2);
    EXPECT_EQ(lines[1]["frame"], 3);
    EXPECT_EQ(lines[1]["params"].dump(),
              R"({"missionName":"Level 2","missionType":"Normal","missionStartedType":"new"})");

    EXPECT_EQ(lines[2]["name"], "rvImpression");
    EXPECT_EQ(lines[2]["targetMask"], 4);
    EXPECT_EQ(lines[2]["timed"], false);
    EXPECT_EQ(lines[2]["internal"], false);
    EXPECT_EQ(lines[2]["params"].dump(), R"({"location":"shop","adReady":false,"lastMissionID":2,"ratio":0.5})");

    EXPECT_EQ(lines[3]["call"], "missionCompleted");
    // Setup is counted too: it is 1, the two calls after it 2 and 3, and this one 4.
    EXPECT_EQ(lines[3]["seq"], 4);
}

TEST_F(PublisherSdkTest, CallsAreKeptInMemoryWithTheirValueKinds) {
    sdk.Setup();
    sdk.LogEvent("miniLevelStarted", {{"missionID", 7}, {"miniMissionName", "Play"}, {"flag", true}}, 4);
    ASSERT_EQ(sdk.Calls().size(), 2u);
    const SdkCall& call = sdk.Calls()[1];
    EXPECT_EQ(call.kind, SdkCallKind::LogEvent);
    EXPECT_EQ(call.eventName, "miniLevelStarted");
    // ASSERT rather than EXPECT, because the next line dereferences the result.
    ASSERT_NE(FindSdkParam(call.params, "missionID"), nullptr);
    EXPECT_EQ(FindSdkParam(call.params, "missionID")->AsInt(), 7);
    // A literal is a const char*, which C++ converts to bool more readily than to std::string, so
    // "Play" could silently turn into true.
    EXPECT_TRUE(FindSdkParam(call.params, "miniMissionName")->IsString()) << "a string literal stays a string";
    EXPECT_TRUE(FindSdkParam(call.params, "flag")->IsBool());
    EXPECT_EQ(FindSdkParam(call.params, "absent"), nullptr);
    EXPECT_TRUE(sdk.LogFile().empty()) << "no folder set: memory only";
}

TEST_F(PublisherSdkTest, CallBeforeSetupWarnsAndIsStillRecorded) {
    LogCapture capture;
    sdk.MissionStarted(1, {});
    sdk.Setup();
    sdk.Setup();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "PublisherSdk: missionStarted called before Setup(); recorded anyway."),
              1);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "PublisherSdk: Setup() called again; the SDK is already set up."), 1);
    // One missionStarted and one Setup make two; a recorded repeat would make three.
    ASSERT_EQ(sdk.Calls().size(), 2u) << "the second Setup is ignored";
    EXPECT_TRUE(sdk.Calls()[0].beforeSetup);
    EXPECT_FALSE(sdk.Calls()[1].beforeSetup);
}

TEST_F(PublisherSdkTest, LaterRunsAppendToTheSameLog) {
    TempFolder folder;
    sdk.SetLogFolder(folder.Path());
    sdk.Setup();
    {
        PublisherSdk second;  // another run of the game, same folder
        second.SetLogFolder(folder.Path());
        second.Setup();
    }
    // One setup line from each instance. Opening the file afresh instead of appending would leave
    // only one.
    EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), 2u);
}

TEST_F(PublisherSdkTest, UnwritableFolderLogsOneErrorAndKeepsCallsInMemory) {
    TempFolder folder;
    LogCapture capture;
    sdk.SetLogFolder(folder / "missing" / "deeper");
    sdk.Setup();
    sdk.LogEvent("a", {}, 4);
    // Two calls are made, yet the failure is reported once and not per call.
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "missing/deeper/analytics.jsonl"), 1);
    EXPECT_EQ(sdk.Calls().size(), 2u);
}

// A long session (thousands of levels) must not grow without bound: older calls leave memory, the
// file keeps every one.
TEST_F(PublisherSdkTest, MemoryKeepsTheRecentCallsOnly) {
    TempFolder folder;
    sdk.SetLogFolder(folder.Path());
    sdk.Setup();
    // Five times the limit forces older calls out. With a limit of 100 it would be 500 events, 100
    // to 199 calls in memory and 501 lines in the file, setup included.
    const int total = 5 * static_cast<int>(PublisherSdk::RecentCallsKept);
    for (int i = 1; i <= total; ++i) sdk.LogEvent("e", {{"i", i}}, 4);
    const auto& calls = sdk.Calls();
    // The size is checked as a range, so the SDK may drop old calls in batches instead of one at
    // each new call.
    EXPECT_GE(calls.size(), PublisherSdk::RecentCallsKept);
    EXPECT_LT(calls.size(), 2 * PublisherSdk::RecentCallsKept);
    EXPECT_EQ(calls.back().params.back().value.AsInt(), total);
    EXPECT_EQ(ReadLines(folder / "analytics.jsonl").size(), static_cast<std::size_t>(total) + 1);
}

}  // namespace
