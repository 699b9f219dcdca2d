/*
 * Checks the brush that reveals 3D props as it passes near them. Setup places one preview prop for
 * each position and normal, and these wait in the telegraph lists. Painting through the tool moves
 * the props it reaches to the painted lists, and a reset moves them back. The checks follow the
 * props through these lists and read their opacity from the material they share. Placement, the
 * reveal distance, the pop, the pulse and a missing template are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "PaintFixture.h"
#include "Trellis/ScratchAndPaint/Brush3D.h"

namespace {

constexpr float PropRadius = 0.05f;

// A brush tool with a 3D brush over a model standing at (1, 0, 0), and a gem prop: a sphere collider of
// radius 0.05, a sprite and sparkles.
class Brush3D : public PaintFixture {
protected:
    // The scene is built in the callback given to Boot. The template is loaded after Boot returns,
    // because the callback is what registers it.
    void BootWith3D() {
        Boot([this] {
            Engine::Templates::Register("Props/Gem", [](Engine::Transform* parent) {
                Engine::Entity* gem = Engine::Entity::Create("Gem", parent);
                gem->AddComponent<Engine::SphereCollider>()->radius = PropRadius;
                auto* renderer = gem->AddComponent<Engine::SpriteRenderer>();
                // Gives the prop a material of its own, so that a test can tell when the brush has
                // put its shared one in its place.
                renderer->SetSharedMaterial(std::make_shared<Engine::Material>("Gem Preview"));
                auto* sparkles = Engine::Entity::Create("Sparkles", gem->GetTransform())->AddComponent<Engine::ParticleSystem>();
                // Kept silent at the start, so that particles found playing later were started by
                // the reveal.
                sparkles->playOnAwake = false;
                return gem;
            });
            Engine::Entity* model = Engine::Entity::Create("Model");
            // Standing away from the origin makes model space differ from world space, so a
            // position used without the model's transform would show up as wrong.
            model->GetTransform()->localPosition = {1.0f, 0.0f, 0.0f};
            Engine::Entity* props = Engine::Entity::Create("Props");
            brush = Engine::Entity::Create("Brush 3D")->AddComponent<Paint::Brush3D>();
            brush->MeshTransform.Reset(model->GetTransform());
            brush->PropsTransform.Reset(props->GetTransform());
            // The tests paint and reset through the tool, which passes the calls on to this brush.
            tool->Brush3D.Reset(brush);
        });
        gem = Engine::Resources::Load<Engine::Template>("Props/Gem");
    }

    // Model-space points on the model's +x and +y sides, facing out.
    const std::vector<glm::vec3> positions{{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, 0.0f}};
    // Paired with positions by index, so both lists need the same length.
    const std::vector<glm::vec3> normals{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};

    static float OpacityOf(Engine::Entity* prop) {
        return prop->GetComponent<Engine::SpriteRenderer>()->sharedMaterial()->GetFloat(Paint::Brush3D::OpacityProperty);
    }

    Paint::Brush3D* brush = nullptr;
    Engine::Ref<Engine::Template> gem;
};

TEST_F(Brush3D, PlacesInvisiblePreviewsFacingOutOfTheModel) {
    BootWith3D();
    brush->Setup(positions, normals, gem, false);
    ASSERT_EQ(brush->telegraphObjects.size(), 2u);
    Engine::Transform* first = brush->telegraphObjects[0]->GetTransform();
    // The model-space point (0.5, 0, 0) plus the model's place at (1, 0, 0) gives (1.5, 0, 0) in
    // the world. The forward axis follows the normal (1, 0, 0).
    EXPECT_NEAR(glm::distance(first->position(), glm::vec3(1.5f, 0.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(first->forward(), glm::vec3(1.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_EQ(first->parent(), brush->PropsTransform.Get());
    for (const auto& prop : brush->telegraphObjects) {
        auto* renderer = prop->GetComponent<Engine::SpriteRenderer>();
        // All previews use the brush's one telegraph material in place of the template's own, so
        // one opacity value drives them all.
        EXPECT_EQ(renderer->sharedMaterials().front(), brush->telegraphMaterial);
        EXPECT_EQ(OpacityOf(prop.Get()), 0.0f);
        EXPECT_EQ(renderer->sharedMaterial()->color.a, 0.0f) << "drawn invisible too";
    }
    EXPECT_FALSE(brush->telegraphTween.IsActive());
    EXPECT_EQ(brush->paintMaterial->GetFloat(Paint::Brush3D::OpacityProperty), 1.0f);
}

// The reveal radius is 0.01: a pass 0.005 from a prop's surface reveals it, one 0.02 away does not.
TEST_F(Brush3D, RevealsOnlyThePropsTheBrushPassesCloseTo) {
    BootWith3D();
    brush->Setup(positions, normals, gem, false);
    // Taken before painting, because a revealed prop leaves the telegraph list and the rest move
    // up: onY goes from index 1 to index 0.
    Engine::Ref<Engine::Entity> onX = brush->telegraphObjects[0];
    Engine::Ref<Engine::Entity> onY = brush->telegraphObjects[1];
    // The prop's centre is at x = 1.5 and its surface at 1.55, so 1.555 is 0.005 away and within
    // 0.01. The second pass is at y = 0.57 with the surface at 0.55, which is 0.02 away and too
    // far.
    tool->Paint3D({1.5f + PropRadius + 0.005f, 0.0f, 0.0f});
    tool->Paint3D({1.0f, 0.5f + PropRadius + 0.02f, 0.0f});
    ASSERT_EQ(brush->paintedObjects.size(), 1u);
    EXPECT_TRUE(brush->paintedObjects[0] == onX);
    ASSERT_EQ(brush->telegraphObjects.size(), 1u);
    EXPECT_TRUE(brush->telegraphObjects[0] == onY);
    EXPECT_EQ(OpacityOf(onX.Get()), 1.0f);
    EXPECT_EQ(OpacityOf(onY.Get()), 0.0f);
    EXPECT_TRUE(brush->paintedParticles[0]->isPlaying());

    // The pop: from half size, over 1.2 and 0.8, to its size.
    EXPECT_NEAR(onX->GetTransform()->localScale.x, 0.5f, 1e-5f);
    app->RunFrames(12);
    EXPECT_GT(onX->GetTransform()->localScale.x, 1.0f);
    app->RunFrames(30);
    EXPECT_NEAR(onX->GetTransform()->localScale.x, 1.0f, 1e-5f);

    // Painting the same place again reveals nothing more; PaintAll takes the rest.
    tool->Paint3D({1.5f + PropRadius + 0.005f, 0.0f, 0.0f});
    EXPECT_EQ(brush->paintedObjects.size(), 1u);
    tool->Paint3DFull();
    EXPECT_EQ(brush->paintedObjects.size(), 2u);
    EXPECT_TRUE(brush->telegraphObjects.empty());
}

// Objects, colliders and particles are kept in parallel lists, so a reset has to put an entry back
// into each of them at the same index. The loop checks that the pairs still belong together.
TEST_F(Brush3D, ResettingPutsEveryRevealedPropBackInPreview) {
    BootWith3D();
    brush->Setup(positions, normals, gem, false);
    tool->Paint3DFull();
    ASSERT_EQ(brush->paintedObjects.size(), 2u);
    tool->ResetBrush();
    EXPECT_TRUE(brush->paintedObjects.empty());
    ASSERT_EQ(brush->telegraphObjects.size(), 2u);
    ASSERT_EQ(brush->telegraphColliders.size(), 2u);
    ASSERT_EQ(brush->telegraphParticles.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(OpacityOf(brush->telegraphObjects[i].Get()), 0.0f);
        EXPECT_FALSE(brush->telegraphParticles[i]->isEmitting());
        EXPECT_EQ(brush->telegraphColliders[i]->GetEntity(), brush->telegraphObjects[i].Get());
        // The pops have had no frame to run since the full reveal, so the reset itself has to set
        // the scale back to 1.
        EXPECT_EQ(brush->telegraphObjects[i]->GetTransform()->localScale, glm::vec3(1.0f));
    }
    // They can be revealed again.
    tool->Paint3D({1.5f + PropRadius, 0.0f, 0.0f});
    EXPECT_EQ(brush->paintedObjects.size(), 1u);
}

// The preview pulses: the delay, up to the maximum over a loop time, back down, again.
TEST_F(Brush3D, ATelegraphedPreviewPulses) {
    BootWith3D();
    brush->Setup(positions, normals, gem, true);
    Engine::Entity* prop = brush->telegraphObjects[0].Get();
    // Telegraphing shows the preview at its lowest opacity at once, before any frame has run.
    EXPECT_NEAR(OpacityOf(prop), 0.2f, 1e-5f);
    app->RunFrames(30);  // the delay
    EXPECT_NEAR(OpacityOf(prop), 0.2f, 0.02f);
    app->RunFrames(60);
    EXPECT_NEAR(OpacityOf(prop), 0.6f, 0.02f);
    app->RunFrames(60);
    EXPECT_NEAR(OpacityOf(prop), 0.2f, 0.02f);
    // The delay belongs to every loop. The first peak comes at frame 30 + 60 = 90, the low point
    // at 150 and the next peak at 150 + 30 + 60 = 240.
    app->RunFrames(30 + 60);
    EXPECT_NEAR(OpacityOf(prop), 0.6f, 0.02f) << "it loops";
    EXPECT_EQ(OpacityOf(brush->telegraphObjects[1].Get()), OpacityOf(prop)) << "one shared preview";

    // A new set-up stops the pulse and removes the props not yet revealed.
    Engine::Ref<Engine::Entity> old(prop);
    brush->Setup(positions, normals, gem, false);
    app->Step();
    EXPECT_FALSE(old);
    EXPECT_EQ(brush->telegraphObjects.size(), 2u);
    // Longer than the 30-frame delay, so a pulse still running would have raised the opacity by
    // now.
    app->RunFrames(60);
    EXPECT_EQ(OpacityOf(brush->telegraphObjects[0].Get()), 0.0f);
}

TEST_F(Brush3D, AMissingTemplateIsReported) {
    BootWith3D();
    brush->Setup(positions, normals, Engine::Ref<Engine::Template>(), false);
    EXPECT_TRUE(brush->telegraphObjects.empty());
    // One error for the whole set-up, although two positions were given.
    EXPECT_EQ(log.CountLevel(Engine::LogLevel::Error), 1);
}

}  // namespace
