/*
 * Inline helpers that take a glm vector by value and return a new one, leaving the caller's vector
 * unchanged.
 */
#pragma once
// Vector copies with one component replaced.
#include <glm/glm.hpp>

namespace Marlow::Plinth::VectorExtensions {

inline glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
inline glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
inline glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
inline glm::vec2 WithX(glm::vec2 v, float x) { return {x, v.y}; }
inline glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }
// Widens instead of replacing: (1, 2) with z = 5 gives (1, 2, 5).
inline glm::vec3 WithZ(glm::vec2 v, float z) { return {v.x, v.y, z}; }
inline glm::vec2 ToVector2(glm::vec3 v) { return {v.x, v.y}; }

}  // namespace Marlow::Plinth::VectorExtensions
