#pragma once
// AnimationTrack: the keyframes of one property of one entity of the animated tree.
//
// The entity is found by child path from the animator's entity ("" is that entity, "Arm/Hand" a
// grandchild). Properties:
//   localPosition, localScale     a 3-vector; ".x", ".y", ".z" animate one component
//   localRotation                 Euler angles in degrees (interpolated as angles, so 0 -> 360 spins once)
//   anchoredPosition              a UI rectangle's 2-vector offset from its anchors (".x", ".y"); UI
//                                 layout places localPosition from it, so UI moves animate this
//   color                         the colour of a SpriteRenderer or UI graphic; ".r" ".g" ".b" ".a" one channel
//   alpha                         the same as color.a
//   sprite                        the sprite of a SpriteRenderer or UI image (a path; no interpolation)
//   active                        the entity's active flag (no interpolation)
// Keys are sorted by time; before the first key the first value holds, after the last the last.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/animation/AnimationEase.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class AnimatedProperty { LocalPosition, LocalRotation, LocalScale, AnchoredPosition, Color, Sprite, Active };

struct AnimationKey {
    float time = 0;
    glm::vec4 value{0.0f};  // vectors and colours; x for a single component and for active (0 or 1)
    Ref<Engine::Sprite> sprite;
    std::string spritePath;
    AnimationEase ease = AnimationEase::Linear;
};

struct AnimationTrack {
    std::string path;
    std::string propertyName;  // as written ("localScale.y")
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int component = -1;        // -1: the whole value; else the one component animated
    std::vector<AnimationKey> keys;

    bool IsDiscrete() const { return property == AnimatedProperty::Sprite || property == AnimatedProperty::Active; }
    // The value at time t (seconds); for discrete tracks, the index of the key in effect.
    glm::vec4 Sample(float t) const;
    int KeyAt(float t) const;
    // Width of the value (3 for vectors, 4 for colours, 1 for one component).
    int Width() const;
};

}  // namespace Engine
