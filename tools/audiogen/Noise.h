#pragma once

#include <cstdint>

namespace audiogen {

// White noise from a fixed seed (xorshift32), so every run writes the same bytes.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 1u : seed) {}

    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [-1, 1).
    double Next() { return Uniform() * 2.0 - 1.0; }

private:
    std::uint32_t state;
};

} // namespace audiogen
