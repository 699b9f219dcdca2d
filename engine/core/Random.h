#pragma once
// The application's random numbers, seeded once (--seed), so a run can be repeated.
#include <cstdint>
#include <random>

namespace Engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    static float value();                          // [0, 1]
    static float Range(float min, float max);      // [min, max]
    static int Range(int min, int maxExclusive);   // [min, max)
    static std::mt19937_64& Generator();
};

}  // namespace Engine
