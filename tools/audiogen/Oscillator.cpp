/*
 * Turns phase in cycles into waveform values, and tracks phase for pitches that change.
 */
#include "tools/audiogen/Oscillator.h"

#include <cmath>

#include "tools/audiogen/Sound.h"

namespace audiogen {

double Sine(double phase) { return std::sin(2.0 * Pi * phase); }

double Triangle(double phase)
{
    // Only the fraction counts, so phases beyond 1 work: 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
    const double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double SoftSquare(double phase, int harmonics)
{
    double sum = 0.0;
    for (int h = 1; h <= harmonics; h += 2)
        sum += Sine(phase * h) / h;
    return sum * (4.0 / Pi);
}

double Phasor::Next(double frequency)
{
    // Saved before advancing, so the first sample uses the start phase.
    const double current = phase;
    phase += frequency / SampleRate;
    phase -= std::floor(phase); // keeps precision over long notes
    return current;
}

} // namespace audiogen
