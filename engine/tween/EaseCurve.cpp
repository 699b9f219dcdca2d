/*
 * Evaluates a custom easing curve as cubic Hermite segments between keys sorted by time.
 */
#include "engine/tween/EaseCurve.h"

#include <algorithm>

namespace Engine {

EaseCurve::EaseCurve(std::vector<EaseKey> k) : keys(std::move(k)) {
    // Stable, so keys sharing a time keep their given order, which makes a deliberate step
    // possible.
    std::stable_sort(keys.begin(), keys.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float EaseCurve::Evaluate(float t) const {
    if (keys.empty()) return t;
    // These two checks also ensure that the search below finds a key on both sides of t.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const EaseKey& k) { return v < k.time; });
    const EaseKey& b = *next;
    const EaseKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0) return b.value;
    // Tangents are slopes per unit of time, hence their scaling by span below.
    const float s = (t - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

}  // namespace Engine
