/*
 * Adds rendered notes into a loop of fixed length, wrapping sample positions round the end. Beats
 * become sample numbers by rounding to the nearest sample, and later calls add to what earlier
 * ones left.
 */
#include "tools/audiogen/Sequencer.h"

#include <cmath>
#include <stdexcept>

#include "tools/audiogen/Pitch.h"

namespace audiogen {

Sequencer::Sequencer(double beatsPerMinute, int beats) : beatsPerMinute(beatsPerMinute)
{
    // At 126 beats per minute, 64 beats make 1344000 samples.
    loop.assign(static_cast<std::size_t>(std::llround(beats * SecondsPerBeat() * SampleRate)), 0.0f);
}

int Sequencer::SampleAt(double beat) const
{
    return static_cast<int>(std::llround(beat * SecondsPerBeat() * SampleRate));
}

void Sequencer::Play(const Instrument& instrument, const std::vector<Note>& notes, double gain)
{
    const std::size_t length = loop.size();
    for (const Note& note : notes) {
        const Samples voice = instrument(MidiToHz(note.pitch), note.beats * SecondsPerBeat(), note.velocity);
        // Onsets must not be negative; one at or past the end wraps as well.
        const std::size_t start = static_cast<std::size_t>(SampleAt(note.beat)) % length;
        for (std::size_t i = 0; i < voice.size(); ++i)
            loop[(start + i) % length] += static_cast<float>(gain * voice[i]);
    }
}

void Sequencer::Echo(double delayBeats, double feedback, int repeats)
{
    // Copied first so that repeats come from the dry sound alone, not from repeats already added.
    const Samples dry = loop;
    const std::size_t length = loop.size();
    const std::size_t delay = static_cast<std::size_t>(SampleAt(delayBeats));
    double level = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        level *= feedback;
        const std::size_t offset = (delay * static_cast<std::size_t>(r)) % length;
        for (std::size_t i = 0; i < length; ++i)
            loop[(i + offset) % length] += static_cast<float>(level * dry[i]);
    }
}

void Sequencer::Mix(const Sequencer& other, double gain)
{
    // Checked because the other loop is read over this loop's full length.
    if (other.loop.size() != loop.size())
        throw std::invalid_argument("Sequencer::Mix needs timelines of the same length");
    for (std::size_t i = 0; i < loop.size(); ++i)
        loop[i] += static_cast<float>(gain * other.loop[i]);
}

} // namespace audiogen
