#pragma once
// ParticleSystem: emits small sprites that live for a while, move, fall and change colour, and draws
// them facing the camera. Simulated in Update with the frame's delta time (unscaled on request).
//
// Play() starts emitting (a stopped system starts over from time 0 and fires its bursts); Stop()
// stops emitting and lets live particles finish; Clear() removes the live particles; Emit(n) adds n at
// once whatever the state. isPlaying() stays true after Stop() until the last particle has died.
// Particles live in a buffer of maxParticles reserved on the first emission: no allocation per frame.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShape { Sphere, Cone };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0.0f;  // seconds after Play
    int count = 10;
};

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1};
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() : Renderer(Kind::Particles) {}

    // Main module.
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0.0f;  // times 9.81 world units / s^2, downwards
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;

    // Emission.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;  // in rising time

    // Shape: a sphere of radius, or a cone of angle about local +z whose base has radius.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 0.0f;
    float shapeAngle = 25.0f;

    // Colour over lifetime: multiplied from start to end.
    bool colorOverLifetime = false;
    Color colorOverLifetimeStart{1, 1, 1, 1};
    Color colorOverLifetimeEnd{1, 1, 1, 0};

    // The picture of a particle (a white square without one).
    Ref<Sprite> sprite;

    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause() { paused = true; }
    void Clear();
    void Emit(int count);
    // Advances the simulation by dt seconds at once (as if that much time passed).
    void Simulate(float dt);

    bool isPlaying() const { return playing && !paused; }
    bool isEmitting() const { return emitting && !paused; }
    bool isPaused() const { return paused; }
    bool isStopped() const { return !playing; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    float time() const { return playTime; }
    // Live particles; positions are in world space, or local when simulationSpace is Local.
    const std::vector<Particle>& Particles() const { return particles; }

    void Awake() override;
    void Update() override;

private:
    void Spawn(int count);
    void Step(float dt);

    std::vector<Particle> particles;
    float playTime = 0.0f;
    float emitCarry = 0.0f;
    std::size_t nextBurst = 0;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
};

}  // namespace Engine
