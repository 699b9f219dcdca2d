/*
 * Checks which publisher SDK calls the game's analytics manager makes for levels, phases and
 * rewarded videos. The fixture creates the inventory and the analytics manager, sets up the SDK
 * and drops the calls made so far; a test then sends reports and compares the recorded calls with
 * a list of Expected values. Mission numbers depend on the inventory's stored level number and the
 * start type on the ANALYTICS_LAST_LEVEL preference, so the order of reports and saves matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Analytics/GleamAnalyticsManager.h"
#include "Game/Inventory/GleamInventory.h"
#include "engine/prefs/Prefs.h"
#include "engine/sdk/PublisherSdk.h"
#include "tests/trellis-economy/EconomyFixture.h"

using Engine::Prefs;
using Engine::SdkCall;
using Engine::SdkCallKind;
using Engine::SdkParams;

namespace {

// One expected SDK call: a logged event (to target 4, not timed, not internal) or a mission call.
struct Expected {
    SdkCallKind kind;
    std::string eventName;  // log events only
    SdkParams params;
    // Compared for mission starts alone; a completed mission carries its number in the parameters
    // instead.
    int missionId = 0;      // mission started only
};

Expected Event(std::string name, SdkParams params) { return {SdkCallKind::LogEvent, std::move(name), std::move(params)}; }
Expected MissionStarted(int mission, SdkParams params) {
    return {SdkCallKind::MissionStarted, "", std::move(params), mission};
}
Expected MissionCompleted(SdkParams params) { return {SdkCallKind::MissionCompleted, "", std::move(params)}; }

class GleamAnalyticsManagerTest : public EconomyTesting::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        CreateManagers();
    }
    // Also called by a test after StartApplication, because the new application has neither the
    // managers nor a set-up SDK. Clearing comes last so that calls from the first frame don't show
    // up in a test's expectations.
    void CreateManagers() {
        GleamInventory::AddInventoryOnSceneIfMissing();
        GleamAnalyticsManager::AddAnalyticsOnSceneIfMissing<GleamAnalyticsManager>();
        app->GetService<Engine::PublisherSdk>().Setup();
        app->Step();  // the inventory's first frame
        Sdk().ClearCalls();
    }
    Engine::PublisherSdk& Sdk() { return app->GetService<Engine::PublisherSdk>(); }
    // The cast gives null if another kind of manager is the instance, so these accessors need
    // CreateManagers to have run.
    GleamAnalyticsManager& Analytics() { return *dynamic_cast<GleamAnalyticsManager*>(GleamAnalyticsManager::Instance()); }
    GleamInventory& Inventory() { return *GleamInventory::Instance(); }

    // Compares the calls in order and then clears them, so that each use covers what happened
    // since the last one. A wrong count returns early, before the clear, and the calls stay
    // recorded for the next comparison.
    void ExpectCalls(const std::vector<Expected>& expected) {
        const std::vector<SdkCall>& calls = Sdk().Calls();
        ASSERT_EQ(calls.size(), expected.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            SCOPED_TRACE("call " + std::to_string(i));
            EXPECT_EQ(calls[i].kind, expected[i].kind);
            EXPECT_EQ(calls[i].params, expected[i].params);
            if (expected[i].kind == SdkCallKind::LogEvent) {
                EXPECT_EQ(calls[i].eventName, expected[i].eventName);
                EXPECT_EQ(calls[i].targetMask, 4);
                EXPECT_FALSE(calls[i].timed);
                EXPECT_FALSE(calls[i].internal);
            }
            if (expected[i].kind == SdkCallKind::MissionStarted) EXPECT_EQ(calls[i].missionId, expected[i].missionId);
            // Setup runs in CreateManagers, ahead of the reports a test makes, so no call may be
            // marked as made before it.
            EXPECT_FALSE(calls[i].beforeSetup);
        }
        Sdk().ClearCalls();
    }

    // The level controller's reports for one ordinary level with the given phases.
    void PlayLevel(int index, const std::vector<std::string>& phases, bool isRestart = false) {
        Analytics().ReportLevelStarted(index, isRestart, false, "");
        for (const auto& phase : phases) {
            // The second argument is a fixed 7 while the tests expect miniMissionID 1, 2 and so
            // on, which shows that the order doesn't come from it.
            Analytics().ReportPhaseStarted(index, 7, phase, false, "", 0);
            Analytics().ReportPhaseCompleted(index, 7, phase, false, "", 0);
        }
        Analytics().ReportLevelCompleted(index, isRestart, false, "");
        // Saving comes after the completion report because it raises the level number by one.
        // Saved first, level 0 would be reported as completed under mission 2 instead of 1.
        Inventory().SaveLastCompletedLevelIndex(index);
    }
};

SdkParams Mission(const std::string& startType, int mission) {
    return {{"missionName", "Level " + std::to_string(mission)}, {"missionType", "Normal"}, {"missionStartedType", startType}};
}
SdkParams MissionDone(const std::string& startType, int mission) {
    SdkParams params = Mission(startType, mission);
    // Completion repeats the three start parameters and adds the mission number in front of them.
    params.insert(params.begin(), {"missionID", mission});
    return params;
}
SdkParams Mini(int mission, int order, const std::string& name) {
    return {{"missionID", mission}, {"miniMissionID", order}, {"miniMissionName", name}};
}

TEST_F(GleamAnalyticsManagerTest, AnOrdinaryLevelIsAMissionWithNumberedPhases) {
    PlayLevel(0, {"Play", "Tally"});
    // Clean store: mission 1 equals the missing key's 1, so the first start is a "replay".
    ExpectCalls({MissionStarted(1, Mission("replay", 1)),
                 Event("miniLevelStarted", Mini(1, 1, "Play")),
                 Event("miniLevelCompleted", Mini(1, 1, "Play")),
                 Event("miniLevelStarted", Mini(1, 2, "Tally")),
                 Event("miniLevelCompleted", Mini(1, 2, "Tally")),
                 MissionCompleted(MissionDone("replay", 1))});
    EXPECT_EQ(Prefs::GetInt("ANALYTICS_LAST_LEVEL"), 1);

    // Mission 2 is new; a restart of it is a replay; completing it stores 2.
    Analytics().ReportLevelStarted(1, false, false, "");
    Analytics().ReportLevelStarted(1, true, false, "");
    Analytics().ReportPhaseStarted(1, 0, "Play", false, "", 0);
    // The start type is worked out anew here: isRestart is false and the stored last level is
    // still 1, so mission 2 completes as "new" although the start just before it was a "replay".
    Analytics().ReportLevelCompleted(1, false, false, "");
    ExpectCalls({MissionStarted(2, Mission("new", 2)),
                 MissionStarted(2, Mission("replay", 2)),
                 Event("miniLevelStarted", Mini(2, 1, "Play")),
                 MissionCompleted(MissionDone("new", 2))});
    EXPECT_EQ(Prefs::GetInt("ANALYTICS_LAST_LEVEL"), 2);
}

TEST_F(GleamAnalyticsManagerTest, ALevelLeftMidwayIsNewAgainAfterARestart) {
    PlayLevel(0, {});
    // Starting mission 2 without completing it leaves ANALYTICS_LAST_LEVEL at 1. The preferences
    // outlive the restart, so 2 still differs from the stored value and the next start is "new"
    // again.
    Analytics().ReportLevelStarted(1, false, false, "");
    StartApplication();  // the player left mid-level
    CreateManagers();
    Analytics().ReportLevelStarted(1, false, false, "");
    Analytics().ReportLevelStarted(1, true, false, "");
    // The start made before the restart isn't listed, since CreateManagers cleared the new SDK's
    // calls before these two reports.
    ExpectCalls({MissionStarted(2, Mission("new", 2)), MissionStarted(2, Mission("replay", 2))});
}

TEST_F(GleamAnalyticsManagerTest, PhaseOrderCountsCompletedPhasesAndRestartsPerLevel) {
    Analytics().ReportLevelStarted(0, false, false, "");
    // The order is the number of completed phases plus one. Intro starts as 1 and isn't completed,
    // so Play is 1 too; completing Play makes Tally 2, and starting the level again brings Intro
    // back to 1. The completion itself still carries the order of its start.
    Analytics().ReportPhaseStarted(0, 3, "Intro", false, "", 0);
    Analytics().ReportPhaseStarted(0, 4, "Play", false, "", 0);
    Analytics().ReportPhaseCompleted(0, 4, "Play", false, "", 0);
    Analytics().ReportPhaseStarted(0, 5, "Tally", false, "", 0);
    Analytics().ReportLevelStarted(0, true, false, "");
    Analytics().ReportPhaseStarted(0, 3, "Intro", false, "", 0);
    ExpectCalls({MissionStarted(1, Mission("replay", 1)),
                 Event("miniLevelStarted", Mini(1, 1, "Intro")),
                 Event("miniLevelStarted", Mini(1, 1, "Play")),
                 Event("miniLevelCompleted", Mini(1, 1, "Play")),
                 Event("miniLevelStarted", Mini(1, 2, "Tally")),
                 MissionStarted(1, Mission("replay", 1)),
                 Event("miniLevelStarted", Mini(1, 1, "Intro"))});
}

TEST_F(GleamAnalyticsManagerTest, RewardedVideoEventsCarryTheLastStartedMission) {
    PlayLevel(0, {});
    // This start makes 2 the last mission, and the three events below carry that number although
    // none of them is given a level.
    Analytics().ReportLevelStarted(1, false, false, "");
    Sdk().ClearCalls();
    Analytics().ReportRVButtonImpression("shop", true);
    Analytics().ReportRVButtonClick("special_level", false);
    Analytics().ReportRVButtonWatched("special_level");
    ExpectCalls({Event("rvImpression", {{"location", "shop"}, {"adReady", true}, {"lastMissionID", 2}}),
                 Event("rvClicked", {{"location", "special_level"}, {"adReady", false}, {"lastMissionID", 2}}),
                 Event("rvWatched", {{"location", "special_level"}, {"lastMissionID", 2}})});
}

TEST_F(GleamAnalyticsManagerTest, RewardedVideoEventsBeforeAnyLevelCarryMissionZero) {
    // The inventory's level number is already 1 on a clean store, so the expected 0 shows that the
    // value follows level starts and not the inventory.
    Analytics().ReportRVButtonWatched("shop");
    ExpectCalls({Event("rvWatched", {{"location", "shop"}, {"lastMissionID", 0}})});
}

TEST_F(GleamAnalyticsManagerTest, ASpecialLevelIsAnOptionalLevelNamedAfterTheNextMission) {
    PlayLevel(0, {});  // the controller saves the ordinary completion before the special level
    Sdk().ClearCalls();
    // The index passed is 0, yet the events carry 2: the number comes from the inventory, where
    // the save in PlayLevel raised it from 1 to 2, and not from the index plus one.
    Analytics().ReportLevelStarted(0, false, true, "Gold");
    Analytics().ReportPhaseStarted(0, 1, "Play", true, "Gold", 0);
    Analytics().ReportLevelCompleted(0, false, true, "Gold");
    Analytics().ReportLevelStarted(1, false, false, "");
    const SdkParams special{{"lastMissionID", 2}, {"optionalLevelType", "Gold"}, {"optionalLevelName", "Special 2"}};
    ExpectCalls({Event("optionalLevelStarted", special),
                 Event("miniLevelStarted", Mini(2, 1, "Play")),
                 Event("optionalLevelCompleted", special),
                 MissionStarted(2, Mission("replay", 2))});  // the special stored 2
    EXPECT_EQ(Prefs::GetInt("ANALYTICS_LAST_LEVEL"), 2);
}

TEST_F(GleamAnalyticsManagerTest, UnlocksAndClicksKeepTheFrontEndWarning) {
    Engine::LogCapture log;
    Analytics().ReportButtonClick("settings");
    Analytics().ReportItemUnlockedEvent("Girl_Ava");
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Analytics method 'ReportButtonClick' not implemented."), 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning, "Analytics method 'ReportItemUnlockedEvent' not implemented."), 1);
    // The warnings are the whole effect; neither report reaches the SDK.
    ExpectCalls({});
}

}  // namespace
