#pragma once
// The burst of sparkles the tray plays on a match, as both the game's scene and the board test scene use it.
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

Engine::ParticleSystem* BuildMatchParticles(Engine::Transform* parent, const glm::vec3& localPosition);
