/*
 * Filters one sample per call and remembers the past in the object, so each signal needs its own
 * filter and must be fed in order. The cutoff is passed each time, which lets callers sweep it.
 */
#include "tools/audiogen/Filter.h"

#include <algorithm>
#include <cmath>

#include "tools/audiogen/Oscillator.h"
#include "tools/audiogen/Sound.h"

namespace audiogen {

namespace {

// Keeps the cutoff clear of Nyquist, where tan() blows up.
double SafeCutoff(double cutoff) { return std::clamp(cutoff, 10.0, 0.45 * SampleRate); }

} // namespace

double OnePoleLowPass::Process(double input, double cutoff)
{
    // Share of the gap to the input closed per sample, about 0.23 at 1800 Hz.
    const double a = 1.0 - std::exp(-2.0 * Pi * SafeCutoff(cutoff) / SampleRate);
    state += a * (input - state);
    return state;
}

StateVariableFilter::Output StateVariableFilter::Process(double input, double cutoff, double resonance)
{
    const double g = std::tan(Pi * SafeCutoff(cutoff) / SampleRate);
    const double k = 1.0 / resonance;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = input - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both integrator states move on only after v1 and v2 have used the old ones.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    return {v2, v1, input - k * v1 - v2};
}

} // namespace audiogen
