#pragma once

namespace audiogen {

// Attack, decay to a sustain level while held, then release; every segment starts
// where the previous one ended, so the level never jumps.
struct Adsr {
    double attack = 0.01;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    // Level at `t` seconds after the onset of a note held for `held` seconds.
    double At(double t, double held) const;
    double Length(double held) const { return held + release; }

private:
    double HeldLevel(double t) const;
};

// A struck sound: a short smooth rise over `attack`, then an exponential fall with time constant `decay`.
double Strike(double t, double attack, double decay);

// A raised-cosine hump over [0, length]: zero at both ends, 1 in the middle.
double Swell(double t, double length);

} // namespace audiogen
