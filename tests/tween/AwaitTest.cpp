/*
 * Pins down the frame in which a routine resumes after waiting on a tween. A Waiter component runs
 * routines that await a tween, its completion or its kill and then record the frame count, while
 * the tests advance the app by whole frames. Routines run before the tween stage, so a tween that
 * completes in frame N wakes its waiter in frame N + 1.
 */
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "TweenFixture.h"

using namespace Engine;

namespace {

class Waiter : public Component {
public:
    std::vector<long long> resumedAt;
    float value = 0;
    Routine AwaitTween(Tween tween) {
        co_await tween;
        resumedAt.push_back(Time::frameCount());
    }
    Routine AwaitCompletion(Tween tween) {
        co_await tween.WaitForCompletion();
        resumedAt.push_back(Time::frameCount());
    }
    Routine AwaitKill(Tween tween) {
        co_await tween.WaitForKill();
        resumedAt.push_back(Time::frameCount());
    }
    Routine TweenThenWait() {
        co_await Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 0.25f);
        resumedAt.push_back(Time::frameCount());
        co_await Tweens::Sequence().AppendInterval(0.25f);
        resumedAt.push_back(Time::frameCount());
    }
};

using Awaiting = TweenTest;

TEST_F(Awaiting, RoutineResumesTheFrameAfterTheTweenCompletes) {
    auto* w = Entity::Create("w")->AddComponent<Waiter>();
    float v = 0;
    w->StartCoroutine(w->AwaitTween(Linear(v, 1, 0.5f)));
    app.RunFrames(30);  // completes in frame 30's tween stage, after routines ran
    EXPECT_TRUE(w->resumedAt.empty());
    app.RunFrames(1);
    EXPECT_EQ(w->resumedAt, std::vector<long long>{31});
}

TEST_F(Awaiting, DeadOrKilledTweensEndTheWaitAtOnce) {
    auto* w = Entity::Create("w")->AddComponent<Waiter>();
    float v = 0;
    Tween dead = Linear(v, 1, 1.0f);
    dead.Kill();
    w->StartCoroutine(w->AwaitCompletion(dead));
    // StartCoroutine runs the routine up to its first real wait. A dead tween gives it none, so it
    // records frame 0 before returning.
    EXPECT_EQ(w->resumedAt, std::vector<long long>{0});  // before any frame
    Tween killed = Linear(v, 1, 1.0f);
    w->StartCoroutine(w->AwaitCompletion(killed));
    app.RunFrames(5);
    killed.Kill();
    app.RunFrames(1);
    EXPECT_EQ(w->resumedAt, (std::vector<long long>{0, 6}));
}

TEST_F(Awaiting, WaitForKillOutlastsCompletionOfAKeptTween) {
    auto* w = Entity::Create("w")->AddComponent<Waiter>();
    float v = 0;
    // Without auto kill the tween outlives its completion, so the waiter sleeps on until the
    // explicit Kill below.
    Tween kept = Linear(v, 1, 0.25f).SetAutoKill(false);
    w->StartCoroutine(w->AwaitKill(kept));
    app.RunFrames(30);
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_TRUE(w->resumedAt.empty());
    kept.Kill();
    app.RunFrames(1);
    EXPECT_EQ(w->resumedAt, std::vector<long long>{31});
}

TEST_F(Awaiting, TweensMadeInsideARoutineAreAwaitedInTurn) {
    auto* w = Entity::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->TweenThenWait());
    // The first tween completes in frame 15 and the routine resumes in 16. The interval then
    // covers frames 16 to 30, so the second wait ends in 31.
    app.RunFrames(40);
    EXPECT_EQ(w->value, 1.0f);
    // The sequence is made in frame 16 before the tween stage, so frame 16 already advances it.
    EXPECT_EQ(w->resumedAt, (std::vector<long long>{16, 31}));
}

}  // namespace
