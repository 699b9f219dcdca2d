#pragma once

#include "tools/audiogen/Sound.h"

namespace audiogen {

// The voices of the music. Each matches the Instrument signature: it renders one note,
// tail included, and ends in silence.

// Round bass with a little second harmonic, so small speakers still carry it.
Samples Bass(double frequency, double heldSeconds, double velocity);
// Soft mallet (marimba-like) for the bouncy chord stabs.
Samples Mallet(double frequency, double heldSeconds, double velocity);
// Slow, quiet sustained chord bed.
Samples Pad(double frequency, double heldSeconds, double velocity);
// Flute-like tune voice with a touch of vibrato.
Samples Lead(double frequency, double heldSeconds, double velocity);

// Soft percussion from sines and noise.
Samples Kick(double frequency, double heldSeconds, double velocity);
Samples Snare(double frequency, double heldSeconds, double velocity);
Samples HiHat(double frequency, double heldSeconds, double velocity);
Samples Shaker(double frequency, double heldSeconds, double velocity);

} // namespace audiogen
