/*
 * Checks when animation events fire, in what order and with which arguments. SetUp writes two
 * clips and a controller and puts an animator and an EventRecorder on the girl; each test then
 * drives time with frames or Evaluate and reads the recorder's calls. Walk is the state the
 * animator starts in, and the "Go" trigger moves it to Hit from any state. The later tests cover
 * events that are cut off, that nobody handles, or whose handler destroys the entity.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/animation/AnimationFixture.h"

using namespace Engine;

namespace {

class AnimationEventTest : public AnimationFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first: it creates the girl and sets the content root that the lines
        // below rely on.
        AnimationFixture::SetUp();
        recorder = girl->AddComponent<EventRecorder>();
        // A looping 1 s walk with two steps, a one-shot hit whose last event ends it, and a "Go" trigger.
        Write("animation/Walk.anim", R"({"length": 1.0, "events": [
            {"time": 0.76, "function": "Step", "string": "right"},
            {"time": 0.26, "function": "Step", "string": "left"}]})");
        Write("animation/Hit.anim", R"({"length": 0.5, "events": [
            {"time": 0.0, "function": "Hit", "int": 3},
            {"time": 0.2, "function": "PlaySound", "asset": "animation/Walk.anim"},
            {"time": 0.3, "function": "Count", "float": 1.5},
            {"time": 0.5, "function": "AnimationEnded"}]})");
        Write("animation/Events.controller", R"({
          "parameters": [{"name": "Go", "type": "Trigger"}],
          "layers": [{"states": [
            {"name": "Walk", "clip": "animation/Walk.anim", "loop": true},
            {"name": "Hit", "clip": "animation/Hit.anim"}],
            "anyStateTransitions": [{"to": "Hit", "conditions": [{"parameter": "Go"}]}]}]})");
        // The controller is loaded last because it names the two clips, which must already be on
        // disk.
        animator = Animate("animation/Events.controller");
    }
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(AnimationEventTest, LoopingEventsFireOncePerPassAtTheirTimes) {
    app.RunFrames(120);  // two passes
    ASSERT_EQ(recorder->calls.size(), 4u);
    const char* sides[] = {"left", "right", "left", "right"};
    // At 1/60 s a frame, frame 15 ends at 0.25 s and frame 16 at 0.267 s, so 0.26 is passed in
    // frame 16. The file lists "right" before "left", yet the calls come in time order.
    const long long frames[] = {16, 46, 76, 106};  // the first frame whose update passes 0.26 + k * 0.5
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(recorder->calls[i].arg.kind, AnimationEventArg::Kind::String);
        EXPECT_EQ(recorder->calls[i].arg.stringParameter, sides[i]);
        EXPECT_EQ(recorder->calls[i].frame, frames[i]) << i;
    }
}

TEST_F(AnimationEventTest, ALongFrameFiresEveryPassItJumpsInOrder) {
    app.RunFrames(1);
    // Time goes from 1/60 s to about 3.02 s, past 0.26 and 0.76 in each of three passes; the next
    // event, at 3.26 s, is not reached.
    animator->Evaluate(3.0f);  // three whole passes in one update
    ASSERT_EQ(recorder->calls.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(recorder->calls[i].arg.stringParameter, i % 2 ? "right" : "left") << i;
}

TEST_F(AnimationEventTest, OneShotEventsFireOnceWithTheirArguments) {
    animator->SetTrigger("Go");
    app.RunFrames(120);
    EXPECT_EQ(recorder->Functions(), (std::vector<std::string>{"Hit", "PlaySound", "Count", "AnimationEnded"}));
    EXPECT_EQ(recorder->calls[0].arg.intParameter, 3);
    EXPECT_EQ(recorder->calls[0].frame, 2) << "an event at 0 fires in the state's first update";
    EXPECT_FLOAT_EQ(recorder->calls[2].arg.floatParameter, 1.5f);
    ASSERT_EQ(recorder->calls[1].arg.kind, AnimationEventArg::Kind::Asset);
    Ref<AnimationClip> clip = recorder->calls[1].arg.Asset<AnimationClip>();
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimationEventTest, EventsOfAStateLeftEarlyDoNotFire) {
    animator->SetTrigger("Go");
    // The first frame takes the transition and the other four advance Hit, which stays short of
    // its next event at 0.2 s.
    app.RunFrames(5);  // Hit at 4/60 s
    animator->Play("Walk");
    // Ten frames of Walk come to 0.17 s at most, before its first step at 0.26 s, so no Step is
    // recorded either.
    app.RunFrames(10);
    EXPECT_EQ(recorder->Functions(), std::vector<std::string>{"Hit"});
}

TEST_F(AnimationEventTest, AnEventNobodyHandlesIsAnErrorNamingIt) {
    // The recorder now declines "Hit", and the girl has no other receiver.
    recorder->known = {"Step"};
    LogCapture capture;
    animator->SetTrigger("Go");
    app.RunFrames(2);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Animation event 'Hit' of clip 'Hit' found no receiver on 'Girl'."), 1);
}

// A receiver that destroys the animated entity from its handler: the animator stops cleanly.
class Destroyer : public Component, public AnimationEventReceiver {
public:
    bool OnAnimationEvent(const std::string& function, const AnimationEventArg&) override {
        if (function != "Hit") return false;
        // This destroys the component whose handler is running, so nothing after it may touch a
        // member.
        Object::DestroyImmediate(GetEntity());
        return true;
    }
};

TEST_F(AnimationEventTest, AHandlerMayDestroyTheAnimatedEntity) {
    // With no known functions the recorder declines Hit, which leaves it to Destroyer.
    recorder->known = {};
    girl->AddComponent<Destroyer>();
    Ref<Entity> alive(girl);
    animator->SetTrigger("Go");
    // Frame 1 enters Hit, frame 2 fires its event at 0 and destroys the girl, and frame 3 runs
    // without her.
    app.RunFrames(3);
    EXPECT_FALSE(alive);
}

}  // namespace
