/*
 * Checks that clip tracks put the right values on transforms, colours, sprites and the active
 * flag. PlayClip turns clip JSON into files, builds a controller around them and starts it on the
 * girl; RunSeconds or Step then advances time and the tests read the targets directly. Expected
 * values follow from the keys around the current time and the ease between them. The last tests
 * cover layers that share a property and tracks whose target is missing or built later.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Transform.h"
#include "tests/animation/AnimationFixture.h"

using namespace Engine;

namespace {

// A drawing with a size but no shapes: the tests only need a sprite that loads and has a name.
const char* Svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"></svg>)";

class AnimationTrackTest : public AnimationFixture {
protected:
    // A controller with one state playing the clip (looping or not) and a second layer when given.
    Animator* PlayClip(const std::string& clipJson, bool loop = false, const std::string& layerClipJson = "") {
        // The file names are fixed, so a second call in the same test would overwrite the first
        // clip.
        Write("animation/Clip.anim", clipJson);
        // Holds the elements of the layers array without its brackets, so that a second layer can
        // be appended after a comma. Each layer has a single state and no default state named, and
        // that state is the one that plays.
        std::string layers = R"({"name": "Base", "states": [{"name": "S", "clip": "animation/Clip.anim", "loop": )" +
                             std::string(loop ? "true" : "false") + "}]}";
        if (!layerClipJson.empty()) {
            Write("animation/Layer.anim", layerClipJson);
            layers += R"(, {"name": "Over", "states": [{"name": "T", "clip": "animation/Layer.anim"}]})";
        }
        Write("animation/Clip.controller", R"({"layers": [)" + layers + "]}");
        return Animate("animation/Clip.controller");
    }
    // Runs frames until this much time has passed (frames of 1/60 s).
    void RunSeconds(double seconds) { app.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(AnimationTrackTest, TransformTracksFollowTheirKeysAndEases) {
    PlayClip(R"({"tracks": [
      {"path": "Hand", "property": "localPosition",
       "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 4, 0]}]},
      {"path": "Hand", "property": "localScale.y",
       "keys": [{"time": 0, "value": 1, "ease": "InQuad"}, {"time": 1, "value": 3}]},
      {"path": "", "property": "localRotation",
       "keys": [{"time": 0, "value": [0, 0, 0], "ease": "Constant"}, {"time": 0.75, "value": [0, 0, 90]}]}
    ]})");
    // Half way through, the position is half of [2, 4, 0]. The ease on a key shapes the stretch
    // that follows it, so the scale is 1 + 2 * 0.25 = 1.5. The rotation's next key is at 0.75 s,
    // so it is still 0.
    RunSeconds(0.5);
    Transform* t = hand->GetTransform();
    EXPECT_NEAR(t->localPosition.x, 1.0f, 1e-4);
    EXPECT_NEAR(t->localPosition.y, 2.0f, 1e-4);
    EXPECT_NEAR(t->localScale.y, 1.5f, 1e-4) << "InQuad at half way is a quarter";
    EXPECT_FLOAT_EQ(t->localScale.x, 1.0f) << "one component only";
    EXPECT_NEAR(girl->GetTransform()->localEulerAngles().z, 0.0f, 1e-3) << "Constant holds until the next key";
    RunSeconds(0.5);
    EXPECT_NEAR(girl->GetTransform()->localEulerAngles().z, 90.0f, 1e-3);
    RunSeconds(1.0);
    EXPECT_NEAR(t->localPosition.x, 2.0f, 1e-4) << "past its end a clip holds its last pose";
}

TEST_F(AnimationTrackTest, LoopingClipWrapsItsPose) {
    PlayClip(R"({"tracks": [{"path": "Hand", "property": "localPosition.x",
       "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}]})",
             true);
    // A pass lasts 1 s, so 1.25 s wraps to 0.25 s, and a quarter of the way from 0 to 10 is 2.5.
    RunSeconds(1.25);
    EXPECT_NEAR(hand->GetTransform()->localPosition.x, 2.5f, 1e-3);
}

TEST_F(AnimationTrackTest, ColourAlphaSpriteAndActiveReachTheirTargets) {
    // The drawing goes in before PlayClip, which loads a clip whose sprite keys name it.
    WriteBytes(root / "art" / "Star.svg", Svg);
    PlayClip(R"({"length": 1, "tracks": [
      {"path": "Hand/Brush", "property": "color",
       "keys": [{"time": 0, "value": [1, 0, 0, 1]}, {"time": 1, "value": [0, 0, 1, 1]}]},
      {"path": "Icon", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]},
      {"path": "Icon", "property": "sprite", "keys": [{"time": 0, "value": ""}, {"time": 0.4, "value": "art/Star.svg"}]},
      {"path": "Hand/Brush", "property": "sprite", "keys": [{"time": 0.2, "value": "art/Star.svg"}]},
      {"path": "Hand", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 0.6, "value": false}]}
    ]})");
    // Colour and alpha blend between keys, so a quarter of the way red has dropped from 1 to 0.75.
    // Sprite and active switch at their keys: the icon's empty key holds until 0.4 s, and the
    // brush already shows its sprite although its key at 0.2 s is the only one.
    RunSeconds(0.25);
    EXPECT_NEAR(brush->color.r, 0.75f, 1e-3);
    EXPECT_NEAR(brush->color.b, 0.25f, 1e-3);
    EXPECT_NEAR(icon->color.a, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(icon->color.r, 1.0f) << "alpha leaves the colour alone";
    EXPECT_FALSE(icon->sprite);
    EXPECT_TRUE(brush->sprite) << "a single key holds from the start";
    // At 0.5 s the icon is past its key at 0.4 s, while the hand is still short of 0.6 s, where it
    // turns inactive.
    RunSeconds(0.25);
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite->GetName(), "Star");
    EXPECT_TRUE(hand->activeSelf());
    RunSeconds(0.25);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(AnimationTrackTest, LaterLayerOverridesWhatItShares) {
    PlayClip(R"({"tracks": [
        {"path": "Hand", "property": "localPosition", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"path": "Hand", "property": "localScale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]})",
             false, R"({"tracks": [{"path": "Hand", "property": "localPosition.y", "keys": [{"time": 0, "value": 5}]}]})");
    app.Step();
    // Layers combine per component: y comes from the second layer, x and z stay from the first,
    // and the scale, which the second layer does not animate, is untouched.
    EXPECT_EQ(hand->GetTransform()->localPosition, glm::vec3(1, 5, 1));
    EXPECT_EQ(hand->GetTransform()->localScale, glm::vec3(2, 2, 2));
}

TEST_F(AnimationTrackTest, MissingTargetsAreReportedOnceAndSkipped) {
    // Capturing starts before PlayClip so that a warning counts whether it is logged on loading or
    // in a frame.
    LogCapture capture;
    PlayClip(R"({"tracks": [
      {"path": "Foot", "property": "localPosition", "keys": [{"time": 0, "value": [1, 0, 0]}]},
      {"path": "Hand", "property": "color", "keys": [{"time": 0, "value": [1, 0, 0, 1]}]},
      {"path": "Hand", "property": "localScale.x", "keys": [{"time": 0, "value": 4}]}]})");
    // Several frames, because a warning repeated on every update would give 5 instead of 1.
    app.RunFrames(5);
    EXPECT_EQ(capture.Count(LogLevel::Warning, "Animator on 'Girl': clip 'Clip' animates 'Foot', which is not under "
                                                "this entity; the track is skipped."),
              1);
    // The hand exists but has no renderer of its own; the SpriteRenderer sits on its child Brush.
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "animates the colour of 'Hand', which has no SpriteRenderer"),
              1);
    EXPECT_FLOAT_EQ(hand->GetTransform()->localScale.x, 4.0f) << "the other tracks play";
}

TEST_F(AnimationTrackTest, RebindPicksUpATreeBuiltLater) {
    PlayClip(R"({"tracks": [{"path": "Late", "property": "localPosition.x", "keys": [{"time": 0, "value": 7}]}]})");
    // Capturing starts after PlayClip, so the warning counted below comes from the first step,
    // when the animator looks for its targets.
    LogCapture capture;
    app.Step();
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "animates 'Late', which is not under this entity"), 1);
    Entity* late = Entity::Create("Late", girl->GetTransform());
    // Must follow the creation of "Late": Rebind has the animator look up its targets again, and
    // the track skipped so far then finds its entity.
    girl->GetComponent<Animator>()->Rebind();
    app.Step();
    EXPECT_FLOAT_EQ(late->GetTransform()->localPosition.x, 7.0f);
}

}  // namespace
