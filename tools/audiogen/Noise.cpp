/*
 * Each draw scrambles the 32-bit state, then divides it by 2^32.
 */
#include "tools/audiogen/Noise.h"

namespace audiogen {

double Noise::Uniform()
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 4294967296.0;
}

} // namespace audiogen
