/*
 * Advances a set of particles in time steps. Play, Update and Simulate all go through Step, which
 * first ages and moves the live particles and then calls Spawn for due bursts and the steady rate,
 * so a newborn particle stays at its start until the next step. Two flags carry the state:
 * emitting says that Step may add particles, playing says there is still something to step, and
 * Step drops playing once emitting is off and the buffer is empty.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {
namespace {
constexpr float Gravity = 9.81f;

glm::vec3 RandomUnitVector() {
    // Uniform on the sphere: z uniform in [-1, 1], angle uniform.
    float z = Random::Range(-1.0f, 1.0f);
    float a = Random::Range(0.0f, 6.2831853f);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// A paused system resumes where it was, and one stopped with particles still alive emits again
// from its current playTime. Only a system that is no longer playing starts from zero.
void ParticleSystem::Play() {
    paused = false;
    if (playing && emitting) return;
    if (!playing) {
        playTime = 0.0f;
        emitCarry = 0.0f;
        nextBurst = 0;
    }
    playing = true;
    emitting = true;
    // Bursts at time 0 fire at once, so a burst played on an event shows in the same frame.
    Step(0.0f);
}

void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    // Goes off first, because Clear ends playing only when nothing is being emitted.
    emitting = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
    if (particles.empty()) playing = false;
}

void ParticleSystem::Clear() {
    particles.clear();
    if (!emitting) playing = false;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    Spawn(count);
    playing = true;
}

void ParticleSystem::Simulate(float dt) { Step(dt); }

void ParticleSystem::Update() {
    if (paused || !playing) return;
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Spawn(int count) {
    if (particles.capacity() < static_cast<std::size_t>(std::max(0, maxParticles)))
        particles.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    const Transform* t = GetTransform();
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const glm::quat rotation = world ? t->rotation() : glm::quat(1, 0, 0, 0);
    const glm::vec3 origin = world ? t->position() : glm::vec3(0.0f);
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        glm::vec3 dir, start;
        if (shape == ParticleShape::Sphere) {
            dir = RandomUnitVector();
            // The cube root spreads the starts evenly through the ball's volume: a random value of
            // 0.125 gives half the radius.
            start = dir * shapeRadius * std::cbrt(Random::value());
        } else {
            // A direction inside the cone about +z, starting on its base disc.
            float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            float a = Random::Range(0.0f, 6.2831853f);
            float r = std::sqrt(Random::value());
            glm::vec2 disc{r * std::cos(a), r * std::sin(a)};
            start = glm::vec3(disc * shapeRadius, 0.0f);
            // The same disc point sets start and direction, so particles from the rim lean out the
            // most: at 25 degrees the slope there is about 0.47.
            dir = glm::normalize(glm::vec3(disc * spread, 1.0f));
        }
        Particle p;
        p.position = origin + rotation * start;
        p.velocity = rotation * dir * startSpeed;
        p.lifetime = std::max(startLifetime, 1e-4f);
        p.size = startSize;
        p.startColor = p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Step(float dt) {
    // Age and move the live particles, dropping the dead ones in place.
    const glm::vec3 fall{0.0f, -Gravity * gravityModifier, 0.0f};
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += fall * dt;
        p.position += p.velocity * dt;
        if (colorOverLifetime) {
            float k = p.age / p.lifetime;
            p.color = p.startColor * glm::mix(colorOverLifetimeStart, colorOverLifetimeEnd, k);
        }
        particles[kept++] = p;
    }
    particles.resize(kept);

    if (emitting) {
        playTime += dt;
        while (nextBurst < bursts.size() && bursts[nextBurst].time <= playTime) {
            Spawn(bursts[nextBurst].count);
            ++nextBurst;
        }
        // At rate 10 and steps of 0.016 s the carry grows by 0.16, so the seventh step reaches
        // 1.12, spawns one and keeps 0.12.
        emitCarry += rateOverTime * dt;
        int whole = static_cast<int>(emitCarry);
        if (whole > 0) {
            Spawn(whole);
            emitCarry -= static_cast<float>(whole);
        }
        if (playTime >= duration) {
            if (loop) {
                // Keeps the overshoot: a duration of 5 passed at 5.02 goes on from 0.02, and
                // bursts at time 0 fire on the next step.
                playTime = std::fmod(playTime, std::max(duration, 1e-4f));
                nextBurst = 0;
            } else {
                emitting = false;
            }
        }
    }
    if (!emitting && particles.empty()) playing = false;
}

}  // namespace Engine
