#pragma once

#include <vector>

namespace audiogen {

// Every file the generator writes uses this rate.
inline constexpr int SampleRate = 44100;

// Mono samples in [-1, 1].
using Samples = std::vector<float>;

inline int SamplesFor(double seconds) { return static_cast<int>(seconds * SampleRate + 0.5); }

} // namespace audiogen
