// What the course's objects do when the runner runs into them: hazards and power-ups report once, the
// finish line ends the run, objects wait to be enabled, and the fader fades hazards away.
#include <memory>

#include "Plinth/SimpleAnimations/AnimationAddMovement.h"
#include "Plinth/SimpleAnimations/AnimationSequence.h"
#include "Trellis/Runner/AnimatedInteractableObject.h"
#include "Trellis/Runner/FinishLine.h"
#include "Trellis/Runner/Hazard.h"
#include "Trellis/Runner/InteractableObjectsController.h"
#include "Trellis/Runner/PowerUp.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "tests/trellis-runner/RunnerWorld.h"

namespace RunnerTesting {
namespace {

class InteractablesTest : public RunnerWorld {};

TEST_F(InteractablesTest, AHazardTouchedTwiceReportsOneHit) {
    Hazard* hazard = CourseObject<Hazard>("Hazard", 0.0f, 3.0f);
    Hazard* reported = nullptr;
    // The fixture's hazardHits only counts; this listener also keeps which hazard was reported.
    controller->OnHazardHit.AddListener([&](Hazard* h) { reported = h; });
    Start();
    Frames(30);  // into it and out through the other side, several frames of overlap
    EXPECT_EQ(hazardHits, 1);
    EXPECT_EQ(reported, hazard);

    // Back to the start and through it again.
    controller->ResetController();
    // The reset moves the runner back but does not make a spent hazard report again, so the count
    // stays at 1 after the second pass.
    controller->StartRun();
    Frames(30);
    EXPECT_EQ(hazardHits, 1);
}

TEST_F(InteractablesTest, ObjectsIgnoreTheRunnerUntilEnabled) {
    CourseObject<Hazard>("Asleep", 0.0f, 3.0f, false);
    InteractableObject* object = CourseObject<Hazard>("Armed later", 0.0f, 9.0f, false)->GetInteractableObject();
    int enabledEvents = 0;
    object->OnObjectEnabled.AddListener([&] { ++enabledEvents; });
    controller->StartRun();
    Frames(20);  // through the first one, never enabled
    EXPECT_EQ(hazardHits, 0);
    object->Enable();
    // The second call has to do nothing: enabling is idempotent and the event fires only on the
    // change from disabled to enabled.
    object->Enable();
    EXPECT_EQ(enabledEvents, 1);
    // With the 20 frames before, this makes 110 frames, or 11 units at 6 units a second, which
    // takes the runner past the object at 9. A count of 1 also means that the sleeping hazard at 3
    // added nothing.
    Frames(90);
    EXPECT_EQ(hazardHits, 1);
}

TEST_F(InteractablesTest, APowerUpReportsItselfOnce) {
    PowerUp* near = CourseObject<PowerUp>("Near", 0.0f, 3.0f);
    CourseObject<PowerUp>("Aside", 1.8f, 4.0f);  // off the runner's line
    Start();
    // 60 frames cover 6 units, so the runner passes the depth of both power-ups and misses the
    // second only by its sideways offset.
    Frames(60);
    ASSERT_EQ(powerUpsHit.size(), 1u);
    EXPECT_EQ(powerUpsHit[0], near);
    EXPECT_EQ(hazardHits, 0);
}

TEST_F(InteractablesTest, TheFinishLineArmsItselfAndEndsTheRun) {
    FinishLine* finish = CourseObject<FinishLine>("Finish", 0.0f, 6.0f, false);
    // The object is created disabled and nothing here enables it. The frame passes before the run
    // starts, so the finish line is armed by the time the runner can reach it.
    Frames(1);  // its first frame
    EXPECT_TRUE(finish->GetInteractableObject()->IsObjectEnabled());
    controller->StartRun();
    Frames(90);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(movement->IsRunning());
    // 90 frames would carry a free runner to z = 9, so staying below 7 means that it was stopped
    // at the line at 6.
    EXPECT_LT(RunnerPosition().z, 7.0f);
}

TEST_F(InteractablesTest, TheControllerEnablesOnlyObjectsMarkedForTheStart) {
    InteractableObject *first = nullptr, *second = nullptr, *inactive = nullptr;
    InteractableObjectsController* objects = nullptr;
    {
        Engine::ConstructionScope scope;
        auto* course = Engine::Entity::Create("Course");
        first = Engine::Entity::Create("First", course->GetTransform())->AddComponent<InteractableObject>();
        second = Engine::Entity::Create("Second", course->GetTransform())->AddComponent<InteractableObject>();
        second->EnableOnStart = false;
        auto* off = Engine::Entity::Create("Off", course->GetTransform());
        inactive = off->AddComponent<InteractableObject>();
        off->SetActive(false);
        objects = course->AddComponent<InteractableObjectsController>();
    }
    // The braces above close the construction scope before the list is read, so the check sees the
    // finished hierarchy, including the flag and the inactive entity.
    EXPECT_EQ(objects->InteractableObjects().size(), 2u);  // active ones only
    objects->EnableInteractableObjectsOnStart();
    EXPECT_TRUE(first->IsObjectEnabled());
    EXPECT_FALSE(second->IsObjectEnabled());
    // This object still has the default EnableOnStart, unlike the second one. It stays disabled
    // because an inactive entity is not in the controller's list.
    EXPECT_FALSE(inactive->IsObjectEnabled());
}

// Fading: the shield (a fader volume around the runner) reaches a hazard before the runner does.
class FaderTest : public InteractablesTest {
protected:
    // A renderer under the hazard with a material of its own.
    Engine::MeshRenderer* Look(Hazard* hazard, std::shared_ptr<Engine::Material> material) {
        auto* entity = Engine::Entity::Create("Look", hazard->GetTransform());
        entity->AddComponent<Engine::MeshFilter>()->mesh = Engine::MakeQuadMesh();
        auto* renderer = entity->AddComponent<Engine::MeshRenderer>();
        // Passing the same pointer to several calls makes their renderers share one material,
        // which the fading test uses to look for changes leaking to other objects.
        renderer->SetSharedMaterial(std::move(material));
        return renderer;
    }
};

TEST_F(FaderTest, FadesAHazardInsteadOfHittingIt) {
    Hazard* hazard = CourseObject<Hazard>("Hazard", 0.0f, 4.0f);
    auto shared = std::make_shared<Engine::Material>("Hazard Paint");
    shared->SetColor("_BaseColor", {1, 0, 0, 1});
    // The property is given a value here so that the fader finds it and changes it from 1 to 5.
    // _DstBlend is left out on purpose, to check that no missing property gets added.
    shared->SetFloat("_SrcBlend", 1.0f);
    shared->renderQueue = Engine::RenderQueue::Geometry;
    auto plain = std::make_shared<Engine::Material>("Plain");  // no "_BaseColor": left alone
    plain->renderQueue = Engine::RenderQueue::Geometry;
    Engine::MeshRenderer* painted = Look(hazard, shared);
    Engine::MeshRenderer* unpainted = Look(hazard, plain);
    // Another object of the same paint, far off the course.
    Engine::MeshRenderer* bystander = Look(CourseObject<Hazard>("Elsewhere", 50.0f, 50.0f), shared);

    shield->SetActive(true);
    Start();
    Frames(60);
    // The runner covers 6 units and so passes the hazard at 4. No hit is counted, because the
    // fader has switched off the hazard's collider before the runner touches it.
    EXPECT_EQ(hazardHits, 0);
    EXPECT_FALSE(hazard->GetComponent<Engine::BoxCollider>()->IsEnabled());

    // The material is fetched from the renderer again after the fade, as the renderer may by now
    // hold a different one from `shared`.
    Engine::Material* faded = painted->sharedMaterial();
    EXPECT_EQ(faded->renderQueue, Engine::RenderQueue::Transparent);
    EXPECT_EQ(faded->GetTag("RenderType"), "Transparent");
    EXPECT_FALSE(faded->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_EQ(faded->GetInt("_SrcBlend"), 5);
    EXPECT_FALSE(faded->HasProperty("_DstBlend"));  // only what the material has is written
    EXPECT_EQ(faded->GetColor("_BaseColor"), Engine::Color(1, 0, 0, 0));

    EXPECT_EQ(unpainted->sharedMaterial()->renderQueue, Engine::RenderQueue::Geometry);
    // The bystander was given the same material as the faded hazard, so its full alpha shows that
    // the fade works on a material of the renderer's own and leaves the shared one alone.
    EXPECT_EQ(bystander->sharedMaterial()->GetColor("_BaseColor").a, 1.0f);
    EXPECT_EQ(bystander->sharedMaterial()->renderQueue, Engine::RenderQueue::Geometry);
}

TEST_F(FaderTest, FadesOverFadeTime) {
    Hazard* hazard = CourseObject<Hazard>("Hazard", 0.0f, 2.5f);
    auto paint = std::make_shared<Engine::Material>("Paint");
    paint->SetColor("_BaseColor", {1, 1, 1, 1});
    Engine::MeshRenderer* look = Look(hazard, paint);
    // A negative value means that the fade has not been seen to begin; game time cannot be
    // mistaken for it.
    float firstFaded = -1.0f;
    shield->SetActive(true);
    Start();
    for (int frame = 0; frame < 90; ++frame) {
        Frames(1);
        const float alpha = look->sharedMaterial()->GetColor("_BaseColor").a;
        if (alpha < 1.0f && firstFaded < 0.0f) firstFaded = static_cast<float>(Engine::Time::time());
        if (alpha == 0.0f) {
            // Both ends are only seen at frame boundaries, so the measured time can be off by a
            // frame at each, hence the tolerance of 2 / 60 = 0.033 seconds.
            EXPECT_NEAR(static_cast<float>(Engine::Time::time()) - firstFaded, fader->FadeTime, 2.0f / 60.0f);
            return;
        }
    }
    FAIL() << "the hazard never faded out";
}

TEST_F(InteractablesTest, AnAnimatedObjectComesToLifeWhenEnabled) {
    InteractableObject* object = nullptr;
    Engine::Transform* sparkle = nullptr;
    {
        Engine::ConstructionScope scope;
        auto* entity = Engine::Entity::Create("Gem");
        object = entity->AddComponent<InteractableObject>();
        sparkle = Engine::Entity::Create("Sparkle", entity->GetTransform())->GetTransform();
        auto* sequence = sparkle->GetEntity()->AddComponent<Marlow::Plinth::SimpleAnimations::AnimationSequence>();
        auto part = std::make_shared<Marlow::Plinth::SimpleAnimations::AnimationAddMovement>();
        part->Target.Reset(sparkle);
        part->Movement = {0.0f, 1.0f, 0.0f};
        part->Duration = 0.25f;
        part->Ease = Engine::Ease::Linear;
        sequence->AnimationParts.push_back(part);
        entity->AddComponent<AnimatedInteractableObject>();
    }
    // 30 frames are half a second, twice the animation's 0.25 seconds. Had the sequence started
    // without being enabled, the sparkle would already have moved the full unit.
    Frames(30);
    EXPECT_EQ(sparkle->localPosition, glm::vec3(0.0f));
    object->Enable();
    Frames(30);
    EXPECT_NEAR(sparkle->localPosition.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace RunnerTesting
