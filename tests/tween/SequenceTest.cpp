/*
 * Checks how a sequence places tweens, callbacks and gaps on one timeline and then drives them as
 * a unit. The tests build sequences from linear tweens on local floats or from tweens on
 * transforms, let the headless application run a known number of frames, and compare the values
 * and the callback log with a timeline worked out by hand. Fifteen frames make 0.25 s, so the
 * borders between parts fall on whole frames. Values in mid-part get a tolerance because frame
 * times add up in floating point, while finished values are compared exactly.
 */
#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "TweenFixture.h"

using namespace Engine;

namespace {

using Sequences = TweenTest;

// The timeline is a from 0 to 0.5 s, b beside it from 0 to 0.25, d inserted from 0.25 to 0.5, the
// callback at 0.5, a gap until 0.75, then c until 1.25. Join and Insert add no length here,
// because both end no later than a does.
TEST_F(Sequences, AppendJoinInsertCallbacksAndIntervalsFollowTheTimeline) {
    float a = 0, b = 0, c = 0, d = 0;
    Sequence s = Tweens::Sequence()
                     .Append(Linear(a, 1, 0.5f))
                     .Join(Linear(b, 1, 0.25f))
                     .AppendCallback([&] { log.push_back("callback at " + std::to_string(Time::frameCount())); })
                     .AppendInterval(0.25f)
                     .Append(Linear(c, 1, 0.5f))
                     .Insert(0.25f, Linear(d, 1, 0.25f));
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    app.RunFrames(15);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 1.0f);
    // At frame 15 the clock stands right on d's start, so d may have begun but has not moved yet.
    EXPECT_NEAR(d, 0.0f, 1e-4f);
    app.RunFrames(15);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(d, 1.0f);
    EXPECT_EQ(log, std::vector<std::string>{"callback at 30"});
    app.RunFrames(15);
    EXPECT_NEAR(c, 0.0f, 1e-4f);  // waits out the interval
    app.RunFrames(15);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_TRUE(s.IsPlaying());
    app.RunFrames(15);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(s.IsActive());
}

// The second tween has to start from the 5 the first one leaves behind. At frame 45 it is halfway
// from 5 to 10, so 7.5; a start value read while building would have been 0 and given 5.
TEST_F(Sequences, EachPartReadsItsStartValueWhenItStarts) {
    float v = 0;
    Tweens::Sequence().Append(Linear(v, 5, 0.5f)).Append(Linear(v, 10, 0.5f));
    app.RunFrames(45);
    EXPECT_NEAR(v, 7.5f, 1e-3f);
}

TEST_F(Sequences, OneBigStepFiresEverythingInTimelineOrder) {
    float a = 0, b = 0;
    Sequence s = Tweens::Sequence();
    s.Append(Linear(a, 1, 0.5f)
                 .OnStart([&] { log.push_back("a start"); })
                 .OnComplete([&] { log.push_back("a complete"); })
                 .OnKill([&] { log.push_back("a kill"); }))
        .InsertCallback(0.25f, [&] { log.push_back("at 0.25"); })
        .AppendCallback([&] { log.push_back("at 0.5"); })
        .Append(Linear(b, 1, 0.5f)
                    .OnStart([&] { log.push_back("b start"); })
                    .OnComplete([&] { log.push_back("b complete"); })
                    .OnKill([&] { log.push_back("b kill"); }))
        .OnComplete([&] { log.push_back("sequence complete"); })
        .OnKill([&] { log.push_back("sequence kill"); });
    // No frame runs in this test, so this single call has to cross the whole timeline. The
    // inserted callback must still land between a's start and its completion. The parts are killed
    // only after the sequence has completed, and before the sequence's own kill callback.
    s.Complete();
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"a start", "at 0.25", "a complete", "at 0.5", "b start", "b complete",
                                             "sequence complete", "a kill", "b kill", "sequence kill"}));
}

TEST_F(Sequences, KillingASequenceKillsItsPartsAndFreezesValues) {
    float a = 0;
    Tween part = Linear(a, 1, 1.0f).OnKill([&] { log.push_back("part kill"); });
    Sequence s = Tweens::Sequence().Append(part).OnKill([&] { log.push_back("sequence kill"); });
    app.RunFrames(30);
    s.Kill();
    // The part's handle dies with the sequence, and the ten frames run afterwards must leave a at
    // the 0.5 it had reached.
    EXPECT_FALSE(part.IsActive());
    EXPECT_EQ(log, (std::vector<std::string>{"part kill", "sequence kill"}));
    app.RunFrames(10);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
}

TEST_F(Sequences, NestedSequencesAndPrependKeepTheirPlace) {
    float a = 0, b = 0, c = 0, p = 0;
    Sequence inner = Tweens::Sequence().Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f));
    // Prepend shifts what is already there by 0.25 s: p runs from 0 to 0.25, inner from 0.25 to
    // 1.25 and c from 1.25 to 1.75. At frame 60 inner is therefore 0.75 s in, which is halfway
    // through b.
    Sequence outer = Tweens::Sequence().Append(inner).Append(Linear(c, 1, 0.5f)).Prepend(Linear(p, 1, 0.25f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    app.RunFrames(15);
    EXPECT_EQ(p, 1.0f);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    app.RunFrames(45);  // 1.0 s: the inner sequence is halfway through b
    EXPECT_EQ(a, 1.0f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_EQ(c, 0.0f);
    app.RunFrames(45);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, RestartLoopsReplayEveryPartFromItsStart) {
    Transform* t = Entity::Create("t")->GetTransform();
    int partStarts = 0, steps = 0;
    Sequence s = Tweens::Sequence()
                     .Append(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear).OnStart([&] { ++partStarts; }))
                     .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                     .SetLoops(-1)
                     .OnStepComplete([&] { ++steps; });
    app.RunFrames(75);  // 1.25 s: a quarter into the second pass
    EXPECT_NEAR(t->localScale.x, 1.5f, 1e-3f);
    // The first part starts once per pass. Pass two begins at 1.0 s and is 0.25 s in, so the scale
    // is halfway from 1 to 2 again.
    EXPECT_EQ(partStarts, 2);
    EXPECT_EQ(steps, 1);
    // Loops of -1 never end by themselves, so the test stops the sequence while the counters its
    // callbacks capture are still alive.
    s.Kill();
}

TEST_F(Sequences, YoyoSequencePlaysItsPartsBackwards) {
    float a = 0, b = 0;
    // The way out takes frames 1 to 60 and the way back 61 to 120. Going back, b unwinds first and
    // a follows, and both must land exactly on 0.
    Tweens::Sequence().Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f)).SetLoops(2, LoopType::Yoyo);
    app.RunFrames(75);  // 0.25 s into the way back: b is halfway home, a still at its end
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_EQ(a, 1.0f);
    app.RunFrames(45);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
}

TEST_F(Sequences, RestartingABuiltSequenceReplaysItWithoutRebuilding) {
    // The looping-wobble pattern: build once, pause, restart from the start (delay included).
    Transform* t = Entity::Create("button")->GetTransform();
    int starts = 0;
    Sequence wobble = Tweens::Sequence()
                          .Append(Tweens::Scale(t, 1.2f, 0.5f).SetEase(Ease::Linear))
                          .Append(Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::Linear))
                          .SetDelay(0.25f)
                          .SetLoops(-1)
                          .OnStart([&] {
                              ++starts;
                              t->localScale = glm::vec3(1.0f);
                          });
    // Fifteen frames go to the delay and fifteen to half of the first part, from 1.0 to 1.2, which
    // gives 1.1.
    app.RunFrames(30);
    EXPECT_NEAR(t->localScale.x, 1.1f, 1e-3f);
    wobble.Pause();
    app.RunFrames(10);
    EXPECT_NEAR(t->localScale.x, 1.1f, 1e-3f);
    wobble.Restart();
    // No frame has run since Restart, so the call itself has to put the start scale back.
    EXPECT_EQ(t->localScale.x, 1.0f);
    app.RunFrames(15);
    EXPECT_EQ(t->localScale.x, 1.0f);  // waiting out the delay again
    app.RunFrames(15);
    EXPECT_NEAR(t->localScale.x, 1.1f, 1e-3f);
    EXPECT_EQ(starts, 2);
}

TEST_F(Sequences, AStartedSequenceTakesNoMorePartsAndNestedTweensAreDrivenByIt) {
    LogCapture capture;
    float a = 0, b = 0;
    Tween part = Linear(a, 1, 1.0f);
    Sequence s = Tweens::Sequence().Append(part);
    app.RunFrames(1);
    // One frame has already played, so the append is refused with an error and the duration stays
    // at 1.0.
    s.Append(Linear(b, 1, 1.0f));
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    part.Pause();  // ignored: the sequence drives it
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 1);
    // With the first frame this makes 30, so a reaches 0.5 only if the pause had no effect.
    app.RunFrames(29);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    Tweens::Sequence().Append(part);  // already in a sequence
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
}

TEST_F(Sequences, KilledPartIsSkippedAndTheRestPlaysOn) {
    Entity* doomed = Entity::Create("doomed");
    Transform* other = Entity::Create("other")->GetTransform();
    Sequence s = Tweens::Sequence()
                     .Append(Tweens::LocalMove(doomed->GetTransform(), {1, 0, 0}, 0.5f))
                     .Append(Tweens::LocalMove(other, {2, 0, 0}, 0.5f))
                     .OnComplete([&] { log.push_back("complete"); });
    app.RunFrames(10);
    // The first part loses its target after 10 of its 30 frames. The run totals 70 frames, enough
    // for the full 1.0 s timeline, so the dead part must neither stall the sequence nor take it
    // down.
    Object::Destroy(doomed);
    app.RunFrames(60);
    EXPECT_EQ(other->localPosition, glm::vec3(2, 0, 0));
    EXPECT_EQ(log, std::vector<std::string>{"complete"});
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, EaseOnASequenceShapesItsWholeTimeline) {
    float a = 0, b = 0;
    // InQuad squares the progress: at half the time 0.5 * 0.5 = 0.25 of the 1.0 s timeline has
    // passed, which is the middle of a and before b starts.
    Tweens::Sequence().Append(Linear(a, 1, 0.5f)).Append(Linear(b, 1, 0.5f)).SetEase(Ease::InQuad);
    app.RunFrames(30);  // half the time, a quarter of the timeline
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_EQ(b, 0.0f);
    app.RunFrames(30);
    EXPECT_EQ(b, 1.0f);
}

TEST_F(Sequences, PrependIntervalDelaysEverythingAlreadyAdded) {
    float a = 0;
    // The gap goes in front, so a moves from 0..0.5 to 0.25..0.75: still 0 at frame 15 and halfway
    // at frame 30.
    Sequence s = Tweens::Sequence().Append(Linear(a, 1, 0.5f)).PrependInterval(0.25f);
    EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
    app.RunFrames(15);
    EXPECT_NEAR(a, 0.0f, 1e-4f);
    app.RunFrames(15);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
}

TEST_F(Sequences, EmptySequenceWithOnlyCallbacksCompletesOnItsFirstFrame) {
    // Both callbacks sit at time 0 of a timeline without length. Running three frames also shows
    // that neither fires twice.
    Tweens::Sequence().AppendCallback([&] { log.push_back("one"); }).AppendCallback([&] { log.push_back("two"); });
    app.RunFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
