#pragma once

#include <functional>
#include <vector>

#include "tools/audiogen/Sound.h"

namespace audiogen {

// One note of a part, placed in beats from the start of the loop.
struct Note {
    double beat = 0.0;
    double beats = 1.0;
    double pitch = 60.0; // MIDI number; drums ignore it
    double velocity = 1.0;
};

// Renders one note, its tail included, from its onset on.
using Instrument = std::function<Samples(double frequency, double heldSeconds, double velocity)>;

// A fixed-length loop timeline. Tails that run past the end wrap round to the start,
// exactly as they would sound when the loop repeats, so the seam needs no fade.
class Sequencer {
public:
    Sequencer(double beatsPerMinute, int beats);

    void Play(const Instrument& instrument, const std::vector<Note>& notes, double gain);
    // Delayed, decaying repeats of what is on the timeline so far, wrapping like the tails.
    void Echo(double delayBeats, double feedback, int repeats);
    // Sums another timeline of the same length into this one.
    void Mix(const Sequencer& other, double gain);

    int SampleAt(double beat) const;
    double SecondsPerBeat() const { return 60.0 / beatsPerMinute; }
    const Samples& Loop() const { return loop; }

private:
    double beatsPerMinute;
    Samples loop;
};

} // namespace audiogen
