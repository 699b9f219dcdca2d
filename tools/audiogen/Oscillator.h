#pragma once

namespace audiogen {

inline constexpr double Pi = 3.14159265358979323846;

// Waveforms of a phase counted in cycles: one period per unit.
double Sine(double phase);
double Triangle(double phase);
// Odd harmonics only up to `harmonics`: a square with the harsh top cut off.
double SoftSquare(double phase, int harmonics);

// Accumulates phase so that a changing frequency sweeps smoothly instead of jumping.
class Phasor {
public:
    explicit Phasor(double startPhase = 0.0) : phase(startPhase) {}

    // The current phase; then advances by one sample at `frequency`.
    double Next(double frequency);

private:
    double phase;
};

} // namespace audiogen
