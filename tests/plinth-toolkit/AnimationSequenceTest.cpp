// Simple animations over engine frames: how long a pass takes, moves that add up, rotations that snap to
// their start, the content form of a sequence, and a UI rectangle moved by one.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "Plinth/SimpleAnimations/AnimationAddMovement.h"
#include "Plinth/SimpleAnimations/AnimationAddRotation.h"
#include "Plinth/SimpleAnimations/AnimationMove.h"
#include "Plinth/SimpleAnimations/AnimationRotate.h"
#include "Plinth/SimpleAnimations/AnimationSequence.h"
#include "Plinth/SimpleAnimations/AnimationSequenceData.h"
#include "Plinth/SimpleAnimations/AnimationWait.h"
#include "engine/assets/AssetFormatError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Entity.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "tests/support/TempContent.h"

namespace {

using namespace Marlow::Plinth::SimpleAnimations;

// The sequence sits on one entity and moves a child of it. Tests fill AnimationParts, start the
// sequence by one of its entry points and step the application to let time pass.
class AnimationSequenceTest : public ::testing::Test {
protected:
    AnimationSequenceTest() {
        Engine::Log::SetEchoToStderr(false);
        RegisterAnimationParts();
        entity = Engine::Entity::Create("Animated");
        // The child's name matters: the content test finds it through the path "Target", taken
        // from the sequence's entity.
        target = Engine::Entity::Create("Target", entity->GetTransform())->GetTransform();
        sequence = entity->AddComponent<AnimationSequence>();
    }

    // Makes a part aimed at the child and appends it, so parts play in the order of the calls. The
    // sequence shares the returned object, so fields set on it afterwards still count. Linear
    // easing keeps the value at a given frame a plain proportion of the duration.
    template <typename P>
    std::shared_ptr<P> Part(float duration, bool reverse = false) {
        auto part = std::make_shared<P>();
        part->Target.Reset(target);
        part->Duration = duration;
        part->PlayReverse = reverse;
        part->Ease = Engine::Ease::Linear;
        sequence->AnimationParts.push_back(part);
        return part;
    }

    // Frames until one run of Animate ends (-1 if it did not within the limit).
    int FramesToFinish(int limit = 2000) {
        Engine::RoutineHandle run = sequence->StartCoroutine(sequence->Animate());
        for (int frame = 0; frame < limit; ++frame) {
            // Tested before the step, so a routine that ends while it is being started gives 0 and
            // not 1.
            if (!run.IsRunning()) return frame;
            app.Step();
        }
        // No caller accepts a negative count, so a run that never ends fails its test and does not
        // hang it.
        return -1;
    }

    Engine::Application app;
    Engine::Entity* entity = nullptr;
    Engine::Transform* target = nullptr;
    AnimationSequence* sequence = nullptr;
};

// The reversed move takes its duration twice, one second out and one back. With the half second of
// waiting that makes 2.5 s, or 150 frames; the tolerance of 3 leaves room for a frame or so lost
// between parts.
TEST_F(AnimationSequenceTest, AReversedOneSecondMoveThenAHalfSecondWaitTakesTwoAndAHalfSeconds) {
    auto move = Part<AnimationMove>(1.0f, true);
    move->EndPoint = {4, 0, 0};
    auto wait = std::make_shared<AnimationWait>();
    wait->Duration = 0.5f;
    sequence->AnimationParts.push_back(wait);

    const int frames = FramesToFinish();
    EXPECT_NEAR(frames, 150, 3) << "2.5 s at 60 frames a second";
    EXPECT_NEAR(target->localPosition.x, 0.0f, 1e-4f) << "back where it started";
}

// The start is away from zero to show that each movement adds to where the target is: y goes 2,
// 12, 22. A second part that began from the original position would end at 12. The x value must
// stay at 1.
TEST_F(AnimationSequenceTest, AMovementAddedTwiceWithoutReverseEndsTwiceAsFar) {
    target->localPosition = {1, 2, 3};
    Part<AnimationAddMovement>(0.2f)->Movement = {0, 10, 0};
    Part<AnimationAddMovement>(0.2f)->Movement = {0, 10, 0};
    // Above zero rules out both the -1 of a run that did not end and a run that ended without
    // playing.
    ASSERT_GT(FramesToFinish(), 0);
    EXPECT_NEAR(target->localPosition.y, 22.0f, 1e-4f);
    EXPECT_NEAR(target->localPosition.x, 1.0f, 1e-4f);
}

TEST_F(AnimationSequenceTest, ACustomStartRotationSnapsBackBeforeEveryPass) {
    auto rotate = Part<AnimationRotate>(0.5f);
    rotate->CustomStartRotation = true;
    rotate->StartRotation = {0, 0, 10};
    rotate->EndRotation = {0, 0, 90};
    sequence->Loop = true;
    sequence->StartAnimation();
    // Half a second is 30 frames for the 80 degrees from 10 to 90. After 29 frames the angle is
    // about 87. Three frames later the second pass is roughly two frames old, at about 15, so the
    // limits of 80 and 20 tell a snap back from a turn that went on.
    app.RunFrames(29);
    EXPECT_GT(target->localEulerAngles().z, 80.0f) << "near the end of the first pass";
    app.RunFrames(3);
    EXPECT_LT(target->localEulerAngles().z, 20.0f) << "the second pass starts again from the start rotation";
}

// The way out and the way back take 60 frames each. Half way out the angle is 135; interpolating
// along the shorter arc to 270 would be at 315 instead. One frame is 4.5 degrees, so the tolerance
// of 6 allows about one frame of drift.
TEST_F(AnimationSequenceTest, AnAddedRotationTurnsAllTheWayRoundAndBack) {
    auto spin = Part<AnimationAddRotation>(1.0f, true);
    spin->Rotation = {0, 0, 270};
    sequence->StartAnimation();
    app.RunFrames(30);
    EXPECT_NEAR(target->localEulerAngles().z, 135.0f, 6.0f) << "half way round the long way, not the short one";
    app.RunFrames(130);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped before it is compared with 1.
    EXPECT_NEAR(glm::abs(glm::dot(target->localRotation, glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f) << "back to the start";
}

TEST_F(AnimationSequenceTest, AnEmptySequenceEndsAtOnceAndAnEmptyLoopDoesNotHangTheFrame) {
    EXPECT_EQ(FramesToFinish(), 0) << "ends as it starts, without waiting a frame";
    sequence->Loop = true;
    Engine::RoutineHandle looping = sequence->StartCoroutine(sequence->Animate());
    app.RunFrames(5);  // returns only because the loop waits a frame per pass
    EXPECT_TRUE(looping.IsRunning()) << "a loop goes on";
}

TEST_F(AnimationSequenceTest, ContentListsPartsByTypeAndNamesTheirTargetsByPath) {
    TempContent content;
    // The three parts use the two forms of target: a child's path and the empty string. The wait
    // has no target at all.
    content.WriteAsset("Bob", R"({"type": "AnimationSequenceData", "PlayOnStart": true, "Loop": false,
        "AnimationParts": [
          {"type": "AnimationAddMovement", "Target": "Target", "Movement": [0, 2, 0], "Duration": 0.25, "Ease": "Linear"},
          {"type": "AnimationWait", "Duration": 0.1},
          {"type": "AnimationAddRotation", "Target": "", "Rotation": [0, 0, 90], "Duration": 0.25, "Ease": "Linear"}]})");
    content.WriteAsset("BadType", R"({"type": "AnimationSequenceData", "AnimationParts": [{"type": "AnimationJiggle"}]})");
    // The type is valid and only the target is wrong. Loading must therefore succeed, and the
    // error comes when the asset is applied to a sequence, since only then is there an entity to
    // search from.
    content.WriteAsset("BadTarget", R"({"type": "AnimationSequenceData", "AnimationParts": [
        {"type": "AnimationMove", "Target": "Nobody", "Duration": 1}]})");
    const std::filesystem::path shipped = Engine::Resources::ContentRoot();
    Engine::Resources::SetContentRoot(content.Root());
    // Puts the content root back when the test leaves, also when an ASSERT returns early. It is
    // declared after the temporary content, so it runs before that object is destroyed.
    struct Restore {
        std::filesystem::path root;
        ~Restore() { Engine::Resources::SetContentRoot(root); }
    } restore{shipped};

    Engine::Ref<AnimationSequenceData> data = Engine::Resources::Load<AnimationSequenceData>("Bob");
    ASSERT_TRUE(data);
    // A second entity with a child of the same name. If both children move, the paths were
    // resolved from each sequence's own entity and not by a search of the whole scene.
    Engine::Entity* other = Engine::Entity::Create("Other");
    Engine::Entity::Create("Target", other->GetTransform());
    auto* second = other->AddComponent<AnimationSequence>();
    sequence->Apply(*data);
    second->Apply(*data);
    ASSERT_EQ(sequence->AnimationParts.size(), 3u);
    EXPECT_TRUE(sequence->PlayOnStart);
    EXPECT_NE(sequence->AnimationParts[0], second->AnimationParts[0]) << "each sequence gets parts of its own";

    // The parts need 0.25 + 0.1 + 0.25 = 0.6 s, about 36 frames, so 60 leave a good margin for the
    // start.
    app.RunFrames(60);  // PlayOnStart
    EXPECT_NEAR(target->localPosition.y, 2.0f, 1e-4f);
    EXPECT_NEAR(entity->GetTransform()->localEulerAngles().z, 90.0f, 0.5f) << "\"\" names the sequence's entity";
    EXPECT_NEAR(other->FindChild("Target")->GetTransform()->localPosition.y, 2.0f, 1e-4f);

    Engine::LogCapture log;
    EXPECT_FALSE(Engine::Resources::Load<AnimationSequenceData>("BadType"));
    EXPECT_EQ(log.CountContaining(Engine::LogLevel::Error, "AnimationJiggle"), 1) << "the unknown type is named";
    Engine::Ref<AnimationSequenceData> badTarget = Engine::Resources::Load<AnimationSequenceData>("BadTarget");
    ASSERT_TRUE(badTarget);
    EXPECT_THROW(sequence->Apply(*badTarget), Engine::MissingReferenceError);
}

TEST_F(AnimationSequenceTest, AMoveOfAUIRectangleIsNotUndoneByTheLayout) {
    Engine::Screen::SetSize(800, 600);
    Engine::Entity* canvas = Engine::Entity::CreateUI("UI");
    canvas->AddComponent<Engine::UI::Canvas>();
    Engine::Entity* panel = Engine::Entity::CreateUI("Panel", canvas->GetTransform());
    auto* ui = panel->AddComponent<AnimationSequence>();
    auto move = std::make_shared<AnimationAddMovement>();
    move->Target.Reset(panel->GetTransform());
    move->Movement = {30, 40, 0};
    move->Duration = 0.2f;
    ui->AnimationParts.push_back(move);
    // One frame and a forced layout settle the panel first, so the starting position is not taken
    // before the canvas has placed it.
    app.Step();
    Engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec3 before = panel->GetTransform()->position();
    ui->StartAnimation();
    app.RunFrames(20);
    // This layout pass is the point of the test: it would put the panel back if the animation had
    // changed a value that layout overwrites. The move lasts 12 frames, so it has ended by now.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const glm::vec3 after = panel->GetTransform()->position();
    // Only the difference is checked, so it does not matter where on the canvas the panel began.
    EXPECT_NEAR(after.x - before.x, 30.0f, 0.01f);
    EXPECT_NEAR(after.y - before.y, 40.0f, 0.01f);
}

}  // namespace
