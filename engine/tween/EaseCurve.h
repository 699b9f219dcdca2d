#pragma once
// EaseCurve: a custom ease drawn as keyframes (time, value, tangents), evaluated with cubic Hermite
// segments. Times run 0..1; before the first key and after the last the curve holds the key's value.
//
//   Engine::EaseCurve curve({{0, 0, 0, 2}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}});
//   tween.SetEase(curve);
#include <vector>

namespace Engine {

struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;   // slope arriving at this key
    float outTangent = 0;  // slope leaving it
};

class EaseCurve {
public:
    EaseCurve() = default;
    // Keys are sorted by time here.
    explicit EaseCurve(std::vector<EaseKey> keys);
    // A straight line from (0, 0) to (1, 1).
    static EaseCurve Linear();

    float Evaluate(float t) const;
    const std::vector<EaseKey>& Keys() const { return keys; }
    bool Empty() const { return keys.empty(); }

private:
    std::vector<EaseKey> keys;
};

}  // namespace Engine
