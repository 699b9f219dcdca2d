/*
 * Builds a child entity with a one-shot particle system, set up in code and silent until its Play
 * is called. The returned pointer is what the caller keeps to trigger it.
 */
#include "Game/Result/MatchParticles.h"

#include "engine/assets/Resources.h"
#include "engine/core/Entity.h"
#include "engine/render/Sprite.h"

Engine::ParticleSystem* BuildMatchParticles(Engine::Transform* parent, const glm::vec3& localPosition) {
    Engine::Entity* sparkles = Engine::Entity::Create("Match Particles", parent);
    sparkles->GetTransform()->localPosition = localPosition;
    auto* particles = sparkles->AddComponent<Engine::ParticleSystem>();
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.6f;
    // No steady stream: all 40 sparkles come from the single burst at time zero.
    particles->rateOverTime = 0.0f;
    particles->bursts = {{0.0f, 40}};
    particles->shape = Engine::ParticleShape::Sphere;
    particles->shapeRadius = 0.6f;
    // Longer than the 0.6 second duration, so the sparkles outlive the emission. At a speed of 2.5
    // each travels about 1.75 units, gravity aside.
    particles->startLifetime = 0.7f;
    particles->startSpeed = 2.5f;
    particles->startSize = 0.35f;
    particles->startColor = {1.0f, 0.85f, 0.95f, 1.0f};
    particles->gravityModifier = 0.15f;
    particles->colorOverLifetime = true;
    particles->sprite = Engine::Resources::Load<Engine::Sprite>("art/ui/Particle.svg");
    particles->sortingOrder = 20;
    return particles;
}
