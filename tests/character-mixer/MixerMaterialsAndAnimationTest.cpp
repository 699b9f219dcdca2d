// A part's materials (set as a whole or one at a time, counts checked) and the character's animation
// by trigger, waited for through the animator's normalised time.
#include "tests/character-mixer/MixerFixture.h"

#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"

namespace MixerTest {
namespace {

using Engine::LogLevel;

class MixerMaterialsTest : public MixerFixture {};
class MixerAnimationTest : public MixerFixture {};

// Logged when an animation or a wait is asked for with no animator; the message logged at creation
// differs, as it gives the number found.
constexpr const char* NoAnimator =
    "Character not mixed properly or altered after mixing. It has no animator where it should have 1.";

TEST_F(MixerMaterialsTest, MaterialsAreSwappedOneAtATimeOrAllWithTheirCountKept) {
    MixerCharacter* girl = MakeCharacter();
    MixerPart* shirt = girl->AddPart(Template("Shirt"));
    ASSERT_EQ(shirt->Materials().size(), 2u);

    auto gold = std::make_shared<Engine::Material>("Gold");
    shirt->SwapSingleMaterial(gold, 1);
    EXPECT_EQ(shirt->Materials()[1], gold);
    EXPECT_EQ(shirt->Renderer()->sharedMaterials()[1], gold) << "what the renderer draws";

    // With two materials the valid indices are 0 and 1, so 2 is the first one past the end; a
    // negative index gets a message of its own.
    EXPECT_EQ(Failure([&] { shirt->SwapSingleMaterial(gold, 2); }),
              "Trying to swap a single material on part Shirt at index 2, but the current number of materials is 2.");
    EXPECT_EQ(Failure([&] { shirt->SwapSingleMaterial(gold, -1); }),
              "Trying to swap a single material on part Shirt at index -1. The index must be 0 or greater.");
    EXPECT_EQ(Failure([&] { shirt->SetMaterials({gold}); }),
              "Trying to change the materials on part Shirt, which originally has materials of length 2, but the "
              "provided materials are of length 1. The number of materials must match.");
    EXPECT_EQ(shirt->Materials()[1], gold) << "a refused change changes nothing";

    // Each part has its own materials: recolouring one shirt leaves the other alone.
    MixerPart* scarf = girl->AddPart(Template("Scarf"));
    // A second instance of the same template is the telling case: were its materials shared with
    // the first shirt, the black written through the pointer would show there too.
    MixerPart* shirt2 = girl->AddPart(Template("Shirt"));
    shirt2->Materials()[0]->color = {0, 0, 0, 1};
    EXPECT_EQ(shirt->Materials()[0]->color, Engine::Color(1, 1, 1, 1));
    EXPECT_EQ(scarf->Materials().size(), 1u);
}

TEST_F(MixerMaterialsTest, ARigHasNoMaterials) {
    MixerCharacter* girl = MakeCharacter();
    EXPECT_EQ(girl->Rig()->Renderer(), nullptr);
    EXPECT_EQ(Failure([&] { girl->Rig()->Materials(); }),
              "The mixer part TestRig has no skinned mesh renderer, so it has no materials.");
}

TEST_F(MixerAnimationTest, ATriggeredAnimationIsWaitedForToItsEnd) {
    MixerCharacter* girl = MakeCharacter();
    MixerPart* body = girl->AddPart(Template("Body"));
    // One frame runs before the rest pose is read. Idle has no tracks, so the arm keeps its local
    // height of 0.
    app.Step();
    Engine::Transform* arm = RigBone(*girl, "ArmL");
    const float restY = arm->localPosition.y;

    Marlow::CharacterMixer::MixerAnimationRef wave;
    wave.animation = "Wave";
    ASSERT_TRUE(wave.IsAssigned());
    Engine::RoutineHandle run = girl->StartCoroutine(girl->AnimateRoutine(wave));
    Engine::SkinnedMeshRenderer* skin = body->Renderer();
    // Body skins Hips, Spine and ArmL in that order, so vertices 8 to 11 are the arm's quad and 8
    // is its lower left corner, at height 1 - 0.25 = 0.75 at rest. The skinned vertices are asked
    // for anew on every call, so the value follows the current pose.
    auto armQuadY = [&] { return skin->GetTransform()->TransformPoint(skin->SkinnedVertices()[8]).y; };
    const float restQuadY = armQuadY();
    int frames = 0;
    float highest = restY, highestQuad = restQuadY;
    // The cap of 200 frames ends the loop if the routine never finishes, so the test fails instead
    // of hanging.
    while (run.IsRunning() && frames < 200) {
        app.Step();
        ++frames;
        highest = std::max(highest, arm->localPosition.y);
        highestQuad = std::max(highestQuad, armQuadY());
    }
    EXPECT_FALSE(run.IsRunning());
    // Half a second at 60 frames a second, and the frame that took the trigger up.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    // Frames need not fall exactly on the key at 0.25 seconds, so the highest sample may be a
    // little under 1; the tolerance covers that gap.
    EXPECT_NEAR(highest, restY + 1.0f, 0.05f) << "the arm went up and came back";
    EXPECT_TRUE(girl->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    EXPECT_NEAR(highestQuad, restQuadY + 1.0f, 0.05f) << "the body's arm went with the bone";
}

TEST_F(MixerAnimationTest, WithoutAnAnimatorAnimatingLogsTheErrorAndEnds) {
    // The capture must exist before the character, since the first error is logged while the
    // character is being made.
    Engine::LogCapture log;
    MixerCharacter* girl = MakeCharacter(false);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Character not mixed properly or altered after mixing. It has 0 animators where it "
                        "should have 1."),
              1);
    log.Clear();
    girl->Animate("Wave");
    EXPECT_EQ(log.Count(LogLevel::Error, NoAnimator), 1);

    // No frame is stepped here: a started routine runs at once up to its first wait, and this one
    // ends before reaching any.
    Engine::RoutineHandle run = girl->StartCoroutine(girl->AnimateRoutine("Wave"));
    EXPECT_FALSE(run.IsRunning()) << "ended at once";
    Engine::RoutineHandle wait = girl->StartCoroutine(girl->WaitForAnimatorCompletionRoutine());
    EXPECT_FALSE(wait.IsRunning());
    // One error each from Animate, AnimateRoutine and the completion wait, counted since the last
    // Clear.
    EXPECT_EQ(log.Count(LogLevel::Error, NoAnimator), 3);
    EXPECT_EQ(log.Entries().back().contextName, "Girl");
}

TEST_F(MixerAnimationTest, AnAnimationRefFromContentNamesItsTriggerOrNothing) {
    using Marlow::CharacterMixer::MixerAnimationRef;
    auto read = [](const char* text) {
        const nlohmann::json json = nlohmann::json::parse(text);
        MixerAnimationRef ref;
        ref.Read(Engine::JsonReader(json, "ref.json"));
        return ref;
    };
    const MixerAnimationRef wave = read(R"({"rig": "Test/TestRig", "animation": "Wave"})");
    EXPECT_TRUE(wave.IsAssigned());
    EXPECT_EQ(wave.rig, Template("TestRig"));
    // Null and an empty string both mean no animation, and the second text shows that the rig may
    // be left out.
    EXPECT_FALSE(read(R"({"rig": "Test/TestRig", "animation": null})").IsAssigned());
    EXPECT_FALSE(read(R"({"animation": ""})").IsAssigned());

    MixerCharacter* girl = MakeCharacter();
    girl->Animate(wave);
    // The trigger is still set because no frame has run to let the animator use it up.
    EXPECT_TRUE(girl->GetAnimator()->IsTriggerSet("Wave"));
}

TEST_F(MixerAnimationTest, TwoAnimatorsAreReportedAndNoneIsUsed) {
    Engine::LogCapture log;
    Engine::Entity* root = Engine::Entity::Create("Twice");
    Engine::Instantiate(Template("TestRig"), root->GetTransform());
    root->AddComponent<Engine::Animator>();
    // This animator sits on a child, so the count reaches below the character's own entity; with
    // two, the mixer gives null rather than picking one.
    Engine::Entity::Create("Extra", root->GetTransform())->AddComponent<Engine::Animator>();
    auto* girl = root->AddComponent<MixerCharacter>();
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Character not mixed properly or altered after mixing. It has 2 animators where it "
                        "should have 1."),
              1);
    EXPECT_EQ(girl->GetAnimator(), nullptr);
}

}  // namespace
}  // namespace MixerTest
