#pragma once

#include <cmath>

namespace audiogen {

// MIDI note number to Hz, A4 (69) = 440 Hz.
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

} // namespace audiogen
