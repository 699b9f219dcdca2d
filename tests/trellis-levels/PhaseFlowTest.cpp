// The steps of a level inside the controller: transitions, completion requests, instant phases, phase
// components following the phases, and the analytics reports with their values.
#include <gtest/gtest.h>

#include "LevelFlowFixture.h"

namespace LevelFlowTesting {
namespace {

// An empty subclass, so that these tests get a suite name of their own while the fixture supplies
// the controller, the journal and the fake services.
class PhaseFlowTest : public LevelFlowFixture {};

// The order is read from the journal, which the phases and the transition write to as they run. A
// three-frame transition keeps the change open long enough to look at both phases' active state in
// the middle of it.
TEST_F(PhaseFlowTest, PhaseChangeRunsExitThenTransitionThenEntryAndDisablesTheOldPhaseAfterTheTransition) {
    Phase<1>* intro = nullptr;
    Phase<2>* play = nullptr;
    Build([&] {
        intro = AddPhase<Phase<1>>("Intro");
        play = AddPhase<Phase<2>>("Play");
        // The transition hangs on the phase being entered: completing Intro runs the driver of
        // Play.
        play->TransitionDriver.Transitions.push_back(std::make_shared<FramesTransition>("Zoom", 3, journal));
    });
    app->Step();
    app->RunFrames(2);
    EXPECT_TRUE(intro->GetEntity()->activeSelf());
    EXPECT_FALSE(play->GetEntity()->activeSelf()) << "a phase is off until it is reached";
    EXPECT_TRUE(intro->HasEnteredPhase());
    // Drops the start-up entries, so that the journal's first entry is the first step of the phase
    // change.
    journal.clear();

    controller->CompletePhase();
    EXPECT_FALSE(intro->HasEnteredPhase()) << "the exit starts within the call";
    EXPECT_TRUE(Journaled("Zoom:transition"));
    EXPECT_FALSE(Journaled("Play:enter"));
    // Two of the transition's three frames pass, so it is still running at the check. The three
    // after that take it past its end and into Play's entry.
    app->RunFrames(2);
    EXPECT_TRUE(intro->GetEntity()->activeSelf()) << "the old phase stays on during the transition";
    app->RunFrames(3);
    const std::vector<std::string> expected{"Intro:exit",   "Play:enable",   "Zoom:transition",
                                            "Zoom:transitioned", "Intro:disable", "Play:enter"};
    // Must stop the test when the journal is too short, because begin() + expected.size() below
    // would otherwise run past its end. Only the head of the journal is compared, so later entries
    // do no harm.
    ASSERT_GE(journal.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + expected.size()), expected);
    EXPECT_FALSE(intro->GetEntity()->activeSelf());
    EXPECT_EQ(controller->GetCurrentPhase(), play);
}

TEST_F(PhaseFlowTest, CompletionDuringAPhaseChangeIsRefusedAndAutoCompleteWaitsForTheEntry) {
    Phase<1>* intro = nullptr;
    Phase<2>* play = nullptr;
    Build([&] {
        intro = AddPhase<Phase<1>>("Intro");
        // Two frames of entry leave room for two early requests: one from the phase inside its own
        // entry, one from the test after the first step. IsAutoCompletePhase then has to move on
        // without any outside request.
        intro->enterFrames = 2;
        intro->completeInsideEntry = true;
        intro->IsAutoCompletePhase = true;
        play = AddPhase<Phase<2>>("Play");
    });
    // Has to exist before the first step, since the entry, and with it the request from inside the
    // phase, can begin there.
    Engine::LogCapture capture;
    app->Step();
    controller->CompletePhase();  // during the entry as well
    app->RunFrames(3);
    // Two warnings for the two early requests. The auto-complete adds none, which shows that it
    // waits for the entry instead of trying during it.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning,
                            "You are trying to complete a phase while a transition (to phase Intro) is happening. "
                            "Too eager on the complete trigger? :)"),
              2);
    EXPECT_EQ(controller->GetCurrentPhase(), play) << "the auto-complete phase completed after its entry";
    EXPECT_LT(At("Intro:entered"), At("Intro:exit"));
    // Exactly one entry into Play: the refused requests are dropped, not kept and replayed once
    // the entry is over.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Play:enter"), 1);
}

// Instant phases have no entry or exit in the journal, only an action, so several of them can run
// between two level phases without a frame passing.
TEST_F(PhaseFlowTest, InstantPhasesBetweenLevelPhasesRunInOneCallInOrderEachInjectedFirst) {
    RecordingInstantPhase* skipped = nullptr;
    Build([&] {
        AddPhase<Phase<1>>("A");
        AddPhase<RecordingInstantPhase>("X");
        skipped = AddPhase<RecordingInstantPhase>("Skipped");
        skipped->skip = true;
        AddPhase<RecordingInstantPhase>("Y");
        AddPhase<Phase<2>>("B");
    });
    app->RunFrames(3);
    journal.clear();
    // No frame runs between this call and the check, so the whole list has to be journalled inside
    // the call, up to B's entry. That holds as B has no transition to wait for. The instant
    // actions come before A:exit, so they run while A has not yet begun to leave.
    controller->CompletePhase();
    // Reset, skip test and the action itself each inject; A's exit begins B's phase change.
    EXPECT_EQ(journal, (std::vector<std::string>{"X:action after 3 injects", "Y:action after 3 injects", "A:exit",
                                                  "B:enable", "A:disable", "B:enter"}));
    EXPECT_EQ(skipped->injects, 2) << "a skipped instant phase is reset and asked, never performed";
}

// Four followers cover the combinations: Shared spans two phases, FirstOnly uses the default
// switching moments, Lingering goes off late and SecondEarly comes on early. The three-frame entry
// and the three-frame transition give each moment frames in which the state can be seen.
TEST_F(PhaseFlowTest, PhaseComponentsFollowTheirPhasesAndSharedOnesStayOnAcrossTheChange) {
    PhaseComponent* shared = nullptr;
    PhaseComponent* firstOnly = nullptr;
    PhaseComponent* secondEarly = nullptr;
    PhaseComponent* lingering = nullptr;
    Phase<11>* first = nullptr;
    Build([&] {
        first = AddPhase<Phase<11>>("First");
        first->enterFrames = 3;
        auto* second = AddPhase<Phase<12>>("Second");
        second->TransitionDriver.Transitions.push_back(std::make_shared<FramesTransition>("Fade", 3, journal));
        AddPhase<Phase<13>>("Third");
        // Followers name their phases by type, not by object. The phases therefore need different
        // template numbers, or one follower would match more than one of them.
        shared = AddFollower("Shared", {PhaseType::Of<Phase<11>>(), PhaseType::Of<Phase<12>>()});
        // Sets neither enableOn nor disableOn, so it shows the defaults: on after the entry, off
        // before the exit.
        firstOnly = AddFollower("FirstOnly", {PhaseType::Of<Phase<11>>()});
        lingering = AddFollower("Lingering", {PhaseType::Of<Phase<11>>()});
        lingering->disableOn = DisableOn::AfterExit;
        secondEarly = AddFollower("SecondEarly", {PhaseType::Of<Phase<12>>()});
        secondEarly->enableOn = EnableOn::BeforeEnter;
    });
    // Reads the entity's own active flag, which is what the controller switches.
    auto on = [](PhaseComponent* c) { return c->GetEntity()->activeSelf(); };
    app->Step();
    EXPECT_FALSE(on(shared)) << "off during the entry of its phase (enabled after entering)";
    EXPECT_FALSE(on(secondEarly)) << "switched off at the level reset";
    app->RunFrames(4);
    // One frame from Step and four here outlast the three-frame entry. If the entry were still
    // running, the completion below would be refused and the later checks would mean nothing.
    ASSERT_TRUE(first->HasEnteredPhase());
    EXPECT_TRUE(on(shared));
    EXPECT_TRUE(on(firstOnly));
    EXPECT_TRUE(on(lingering));

    controller->CompletePhase();  // to Second, through a three-frame transition
    EXPECT_FALSE(on(firstOnly)) << "disabled before the exit";
    EXPECT_TRUE(on(lingering)) << "disabled only after the exit";
    EXPECT_TRUE(on(shared));
    // Two of Fade's three frames: First's exit is still open, so Lingering stays on, and Second's
    // entry has not been reached, so SecondEarly stays off. The next three frames carry the change
    // past both points.
    app->RunFrames(2);
    EXPECT_TRUE(on(lingering));
    EXPECT_FALSE(on(secondEarly));
    app->RunFrames(3);
    EXPECT_FALSE(on(lingering));
    EXPECT_TRUE(on(secondEarly)) << "enabled before the entry";
    EXPECT_TRUE(on(shared)) << "shared by both phases: never switched off at the change";

    // Lets Second's entry end, since a completion during it would be refused.
    app->RunFrames(2);
    controller->CompletePhase();  // to Third, which nobody follows
    app->RunFrames(2);
    // Shared goes off here, so being kept on across the earlier change came from Second following
    // First, not from never being switched off at all.
    EXPECT_FALSE(on(shared));
    EXPECT_FALSE(on(secondEarly));
}

// Phases [instant A, level B (reporting), level C (silent), level D (reporting)]; B starts the level for
// analytics, D completes it.
TEST_F(PhaseFlowTest, AnalyticsReportsCarryTheLevelThePhaseOrdinalAndTheSpecialValues) {
    Phase<1>* b = nullptr;
    Phase<3>* d = nullptr;
    Build([&] {
        AddPhase<RecordingInstantPhase>("A");
        b = AddPhase<Phase<1>>("B");
        b->SendPhaseAnalyticsEvents = true;
        AddPhase<Phase<2>>("C");
        d = AddPhase<Phase<3>>("D");
        d->SendPhaseAnalyticsEvents = true;
    });
    controller->LevelStartedEventPhase = b;
    controller->LevelCompletedEventPhase = d;
    app->Step();
    // Each pass first gives the current phase two frames to finish entering, then completes it.
    // The five completions are B, C and D of level 0, then B and C of level 1, which leaves D of
    // level 1 current.
    for (int i = 0; i < 5; ++i) {  // level 0 through, then level 1 up to D
        app->RunFrames(2);
        controller->CompletePhase();
    }
    app->RunFrames(2);
    // The ordinal after # counts reporting phases only, so D is #1 although C stands between it
    // and B, and C itself sends nothing. LevelStarted comes before B's PhaseStarted.
    // LevelCompleted goes out when D is reached, ahead of D's PhaseStarted, and D's own completion
    // adds no report. The last values depend on the level: an empty name and -1 for level 0, Gold
    // and 0 for level 1.
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{
                                    "LevelStarted 0 ",
                                    "PhaseStarted 0 #0 B  -1",
                                    "PhaseCompleted 0 #0 B  -1",
                                    "LevelCompleted 0 ",
                                    "PhaseStarted 0 #1 D  -1",
                                    "LevelStarted 1 Gold",
                                    "PhaseStarted 1 #0 B Gold 0",
                                    "PhaseCompleted 1 #0 B Gold 0",
                                    "LevelCompleted 1 Gold",
                                    "PhaseStarted 1 #1 D Gold 0",
                                }));
    // The ordinal is the number of reporting phases up to and including the index, less one. Index
    // 0 (A) has none before it and gives -1, index 2 (C) has only B and gives 0, index 3 (D) has B
    // and D and gives 1. An index of -1 is accepted and gives -1.
    struct Case {
        int index, id;
    } cases[] = {{-1, -1}, {0, -1}, {1, 0}, {2, 0}, {3, 1}};
    for (const Case& c : cases) EXPECT_EQ(controller->PhaseId(c.index), c.id) << c.index;
}

TEST_F(PhaseFlowTest, SpecialVariantIsReportedAsSpecial) {
    // Stored before Build so that it is there when the controller starts. With it the first report
    // is for level 1, where the test above, without it, begins at level 0.
    Engine::Prefs::SetInt("zadnjo_nivo", 0);
    Phase<1>* b = nullptr;
    Build([&] {
        b = AddPhase<Phase<1>>("B");
        b->SendPhaseAnalyticsEvents = true;
    });
    controller->LevelStartedEventPhase = b;
    // With an ad ready, completing the only phase leads to level 1 again as its special variant,
    // not to the next level. Both reports therefore carry the same number and differ only in the
    // word special.
    ads->ready = true;
    app->RunFrames(2);
    controller->CompletePhase();
    app->RunFrames(2);
    EXPECT_EQ(analytics->calls, (std::vector<std::string>{"LevelStarted 1 Gold", "PhaseStarted 1 #0 B Gold 0",
                                                           "LevelStarted 1 special Gold",
                                                           "PhaseStarted 1 #0 B special Gold 0"}));
}

TEST_F(PhaseFlowTest, AnalyticsOffSendsNothing) {
    // Replaces the settings before Build, so that the controller is made with them. They name the
    // level series and nothing about analytics.
    WriteAsset("LevelFlowSettings", R"({"type": "LevelFlowSettings", "levelSeries": "Data/Levels/Series"})");
    Phase<1>* b = nullptr;
    Build([&] {
        b = AddPhase<Phase<1>>("B");
        b->SendPhaseAnalyticsEvents = true;
        AddPhase<Phase<2>>("C");
    });
    controller->LevelStartedEventPhase = b;
    // Three completions: B and C of level 0, then B of level 1. B is set up to report and to start
    // the level, so only the settings can be what keeps the list empty.
    for (int i = 0; i < 3; ++i) {
        app->RunFrames(2);
        controller->CompletePhase();
    }
    app->RunFrames(2);
    // The flow ran as far as it would with analytics on: level 0 through, then level 1 in C.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "C:enter"), 2);
    EXPECT_EQ(controller->GetCurrentGlobalLevelIndex(), 1);
    EXPECT_TRUE(analytics->calls.empty());
}

}  // namespace
}  // namespace LevelFlowTesting
