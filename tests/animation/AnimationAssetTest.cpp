/*
 * Checks what loading controller and clip files does with broken and with sparse input. The
 * failure tests write one small JSON file per case, load it through Resources and read the
 * captured log: the load gives null and exactly one error, which holds the file's full path and
 * the offending field or name. The other tests cover files that do load: a controller whose state
 * names an absent clip, and a clip that leaves out its length.
 */
#include <gtest/gtest.h>

#include "tests/animation/AnimationFixture.h"

using namespace Engine;

namespace {

class AnimationAssetTest : public AnimationFixture {};

TEST_F(AnimationAssetTest, BrokenFilesGiveNullAndAnErrorNamingTheFileAndField) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;  // in the error
    };
    Write("animation/Ok.anim", R"({"length": 1})");
    const Case cases[] = {
        {"malformed", R"({"layers": [)", "malformed JSON"},
        {"no layers", R"({"parameters": []})", "'/layers'"},
        {"unknown state", R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
         R"(no state named "B")"},
        {"unknown parameter",
         R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "X"}]}]}]}]})",
         R"(no parameter named "X")"},
        {"mode mismatch",
         R"({"parameters": [{"name": "T", "type": "Trigger"}], "layers": [{"states": [{"name": "A",
             "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "Greater"}]}]}]}]})",
         "mode Greater does not apply to the Trigger parameter"},
        {"bad type", R"({"parameters": [{"name": "T", "type": "Colour"}], "layers": [{"states": [{"name": "A"}]}]})",
         "/parameters/0/type"},
        {"bad default state", R"({"layers": [{"defaultState": "Z", "states": [{"name": "A"}]}]})", "no state named"},
    };
    for (const Case& c : cases) {
        // The case name becomes the file name, so the path expected in the message differs from
        // case to case.
        const std::string path = std::string("animation/") + c.name + ".controller";
        Write(path, c.json);
        // A fresh capture inside the loop keeps each count to its own case; one shared by the loop
        // would reach 2 at the second case.
        LogCapture capture;
        EXPECT_FALSE(Resources::Load<AnimatorController>(path)) << c.name;
        // ASSERT ends the whole test, later cases included, because the next line would index an
        // empty list if nothing was logged. Entries()[0] is taken whatever its level, so the error
        // has to be the first thing logged.
        ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1) << c.name;
        const std::string& message = capture.Entries()[0].message;
        EXPECT_NE(message.find((root / path).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST_F(AnimationAssetTest, BrokenClipsGiveAnErrorNamingTheField) {
    struct Case {
        const char* name;
        const char* json;
        const char* expected;
    };
    // Each clip breaks one rule: the order case puts a key at time 1 before one at time 0, and the
    // last case gives one event both an int and a string.
    const Case cases[] = {
        {"property", R"({"tracks": [{"path": "", "property": "size", "keys": [{"time": 0, "value": 1}]}]})",
         "unknown property"},
        {"value", R"({"tracks": [{"path": "", "property": "localPosition", "keys": [{"time": 0, "value": "up"}]}]})",
         "/tracks/0/keys/0/value"},
        {"order", R"({"tracks": [{"path": "", "property": "alpha", "keys": [{"time": 1, "value": 1}, {"time": 0, "value": 0}]}]})",
         "keys must be in time order"},
        {"ease", R"({"tracks": [{"path": "", "property": "alpha", "keys": [{"time": 0, "value": 1, "ease": "Wobbly"}]}]})",
         "/tracks/0/keys/0/ease"},
        {"two args", R"({"events": [{"time": 0, "function": "F", "int": 1, "string": "s"}]})", "one argument"},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("animation/") + c.name + ".anim";
        Write(path, c.json);
        LogCapture capture;
        EXPECT_FALSE(Resources::Load<AnimationClip>(path)) << c.name;
        ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1) << c.name;
        const std::string& message = capture.Entries()[0].message;
        EXPECT_NE(message.find((root / path).string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
}

TEST_F(AnimationAssetTest, AMissingClipIsAnErrorAndTheStatePlaysWithoutIt) {
    Write("animation/NoClip.controller", R"({"layers": [{"states": [{"name": "A", "clip": "animation/Gone.anim"}]}]})");
    LogCapture capture;
    Ref<AnimatorController> controller = Resources::Load<AnimatorController>("animation/NoClip.controller");
    ASSERT_TRUE(controller);
    // Both errors contain the clip's path, hence 2; the check after it matches only the longer
    // text that also names the state.
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "animation/Gone.anim"), 2)
        << "the database names the missing file, the controller names the state";
    EXPECT_EQ(capture.CountContaining(LogLevel::Error, "state \"A\" has clip 'animation/Gone.anim', which did not load"), 1);
    auto* animator = girl->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    // Thirty frames of 1/60 s make 0.5 s.
    app.RunFrames(30);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4) << "a state without a clip lasts 1 s";
}

TEST_F(AnimationAssetTest, ClipLengthDefaultsToItsLastKeyOrEvent) {
    Write("animation/Len.anim", R"({"tracks": [{"path": "", "property": "alpha", "keys": [{"time": 0.4, "value": 1}]}],
                                   "events": [{"time": 0.7, "function": "F"}]})");
    Ref<AnimationClip> clip = Resources::Load<AnimationClip>("animation/Len.anim");
    ASSERT_TRUE(clip);
    // The last key is at 0.4 s and the event at 0.7 s, so the later of the two sets the length.
    EXPECT_FLOAT_EQ(clip->length, 0.7f);
    EXPECT_EQ(clip->events[0].arg.kind, AnimationEventArg::Kind::None);
}

}  // namespace
