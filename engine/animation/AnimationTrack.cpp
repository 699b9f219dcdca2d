/*
 * Samples keyframes sorted by time: KeyAt finds the segment by binary search, and Sample holds the
 * end values outside the keys and eases between two neighbours inside.
 */
#include "engine/animation/AnimationTrack.h"

#include <algorithm>

namespace Engine {

int AnimationTrack::KeyAt(float t) const {
    // The last key at or before t (0 before the first).
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const AnimationKey& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<int>(it - keys.begin()) - 1;
}

glm::vec4 AnimationTrack::Sample(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    const int i = KeyAt(t);
    const AnimationKey& a = keys[i];
    const AnimationKey& b = keys[i + 1];
    const float span = b.time - a.time;
    // The earlier key's ease shapes the segment. With keys at 1 s and 3 s, t = 1.5 gives u = 0.25.
    const float u = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * EvaluateEase(a.ease, u);
}

int AnimationTrack::Width() const {
    // A single component is one value wide, whatever the property.
    if (component >= 0) return 1;
    switch (property) {
        case AnimatedProperty::Color: return 4;
        case AnimatedProperty::AnchoredPosition: return 2;
        case AnimatedProperty::Sprite:
        case AnimatedProperty::Active: return 1;
        default: return 3;
    }
}

}  // namespace Engine
