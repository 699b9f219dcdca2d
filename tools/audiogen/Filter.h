#pragma once

namespace audiogen {

// Gentle 6 dB/octave smoothing.
class OnePoleLowPass {
public:
    double Process(double input, double cutoff);

private:
    double state = 0.0;
};

// State variable filter in the trapezoidal form, which stays stable while its
// cutoff sweeps every sample.
class StateVariableFilter {
public:
    struct Output {
        double low;
        double band;
        double high;
    };

    // `resonance` is Q: 0.5 is soft, higher rings at the cutoff.
    Output Process(double input, double cutoff, double resonance);

private:
    double ic1 = 0.0;
    double ic2 = 0.0;
};

} // namespace audiogen
