/*
 * Computes levels from time alone, with no stored state, so a caller may ask for moments in
 * whatever order. Times are in seconds, and those before the onset give 0.
 */
#include "tools/audiogen/Envelope.h"

#include <cmath>

#include "tools/audiogen/Oscillator.h"

namespace audiogen {

double Adsr::HeldLevel(double t) const
{
    if (t < attack)
        return t / attack;
    if (t < attack + decay)
        return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    return sustain;
}

double Adsr::At(double t, double held) const
{
    if (t < 0.0)
        return 0.0;
    if (t < held)
        return HeldLevel(t);
    // A note let go early fades from where it had got to: with attack 0.35 and held 0.175 the
    // release starts at 0.5, not at the sustain level.
    const double r = (t - held) / release;
    if (r >= 1.0)
        return 0.0;
    // Squared fade sounds more natural than a straight line.
    return HeldLevel(held) * (1.0 - r) * (1.0 - r);
}

double Strike(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack) {
        const double s = std::sin(0.5 * Pi * t / attack);
        return s * s;
    }
    return std::exp(-(t - attack) / decay);
}

double Swell(double t, double length)
{
    if (t <= 0.0 || t >= length)
        return 0.0;
    return 0.5 - 0.5 * std::cos(2.0 * Pi * t / length);
}

} // namespace audiogen
