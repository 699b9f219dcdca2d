/*
 * Draws every number from one shared generator, so repeating a run needs the same seed and the
 * same order of calls.
 */
#include "engine/core/Random.h"

namespace Engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(1);
    return generator;
}

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

float Random::value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    return min + (max - min) * value();
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Generator());
}

}  // namespace Engine
