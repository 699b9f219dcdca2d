/*
 * Builds short effects in buffers whose length is fixed up front, either shaping sines and
 * filtered noise with envelopes or laying bells and pings in at chosen times. Oscillator phases,
 * filter states and noise generators are locals, so effects share nothing and a call renders the
 * same samples each time. The finished buffer goes through MasterOneShot, which rescales it to the
 * common peak. Gains inside an effect therefore set the balance between its layers, not its final
 * loudness.
 */
#include "tools/audiogen/SoundEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "tools/audiogen/Envelope.h"
#include "tools/audiogen/Filter.h"
#include "tools/audiogen/Mastering.h"
#include "tools/audiogen/Noise.h"
#include "tools/audiogen/Oscillator.h"
#include "tools/audiogen/Pitch.h"

namespace audiogen {

namespace {

double Time(int i) { return static_cast<double>(i) / SampleRate; }
int Count(const Samples& s) { return static_cast<int>(s.size()); }

Samples Finished(Samples samples)
{
    MasterOneShot(samples);
    return samples;
}

// A struck chime: a strong fundamental and quieter partials, the inharmonic
// one giving the metallic edge and dying first.
void AddBell(Samples& out, double start, double frequency, double decay, double gain)
{
    // Samples before the start stay as they are, and a tail that reaches the end of the buffer is
    // cut there rather than wrapped.
    const int from = SamplesFor(start);
    for (int i = from; i < Count(out); ++i) {
        const double t = Time(i - from);
        const double phase = frequency * t;
        const double v = Sine(phase) * Strike(t, 0.002, decay)
            + 0.35 * Sine(2.0 * phase) * Strike(t, 0.001, decay * 0.5)
            + 0.12 * Sine(3.0 * phase) * Strike(t, 0.001, decay * 0.3)
            + 0.1 * Sine(4.2 * phase) * Strike(t, 0.0005, decay * 0.15);
        out[i] += static_cast<float>(gain * v);
    }
}

// A tiny high ping, like a grain of glitter or a tap of metal.
void AddPing(Samples& out, double start, double frequency, double decay, double gain)
{
    const int from = SamplesFor(start);
    for (int i = from; i < Count(out); ++i) {
        const double t = Time(i - from);
        // The 2.76 ratio is not a whole number, so the upper partial rings like metal instead of
        // blending into the note.
        const double v = Sine(frequency * t) * Strike(t, 0.0005, decay)
            + 0.3 * Sine(2.76 * frequency * t) * Strike(t, 0.0003, decay * 0.4);
        out[i] += static_cast<float>(gain * v);
    }
}

} // namespace

Samples TileTap()
{
    Samples out(SamplesFor(0.08));
    // A Phasor is needed because the pitch moves: from 560 Hz, through about 851 Hz at 10 ms,
    // towards 1020 Hz.
    Phasor phasor;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        // The pitch flicks upward at the start: a bubble-like pop.
        const double phase = phasor.Next(560.0 + 460.0 * (1.0 - std::exp(-t / 0.01)));
        out[i] = static_cast<float>(Sine(phase) * Strike(t, 0.0015, 0.018)
                                    + 0.25 * Sine(2.0 * phase) * Strike(t, 0.001, 0.007));
    }
    return Finished(std::move(out));
}

Samples TileLand()
{
    Samples out(SamplesFor(0.1));
    Phasor phasor;
    Noise noise(0x1a4d);
    StateVariableFilter filter;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        const double thud = Sine(phasor.Next(130.0 + 170.0 * std::exp(-t / 0.012))) * Strike(t, 0.001, 0.028);
        const double tock = 0.35 * Sine(740.0 * t) * Strike(t, 0.0008, 0.011);
        const double click = 0.7 * filter.Process(noise.Next(), 3400.0, 1.2).band * Strike(t, 0.0003, 0.004);
        out[i] = static_cast<float>(thud + tock + click);
    }
    return Finished(std::move(out));
}

Samples TileJumpBack()
{
    const double length = 0.25;
    const Adsr envelope{0.012, 0.15, 0.45, 0.08};
    Samples out(SamplesFor(length));
    Phasor phasor;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        // Equal ratios in equal times: 900 Hz at the start, about 537 Hz halfway and 320 Hz at the
        // end.
        const double glide = 900.0 * std::pow(320.0 / 900.0, t / length);
        const double phase = phasor.Next(glide * (1.0 + 0.01 * Sine(18.0 * t)));
        const double tone = Sine(phase) + 0.2 * Triangle(2.0 * phase);
        // Held for 0.17 s, so the 0.08 s release ends with the buffer.
        out[i] = static_cast<float>(envelope.At(t, length - envelope.release) * tone);
    }
    return Finished(std::move(out));
}

Samples Merge()
{
    Samples out(SamplesFor(0.42));
    // C major triad climbing, then the octave on top.
    AddBell(out, 0.0, MidiToHz(84), 0.13, 0.8);
    // Starts are 45 ms apart while each bell decays over 120 ms or more, so the notes pile up into
    // the chord.
    AddBell(out, 0.045, MidiToHz(88), 0.13, 0.8);
    AddBell(out, 0.09, MidiToHz(91), 0.14, 0.85);
    AddBell(out, 0.135, MidiToHz(96), 0.12, 0.45);
    return Finished(std::move(out));
}

Samples Error()
{
    Samples out(SamplesFor(0.3));
    // Held for 0.1 s plus 0.035 s of release, the first buzz is over 20 ms before the second
    // starts at 0.155 s, so the two stay separate.
    const Adsr envelope{0.01, 0.09, 0.35, 0.035};
    const double held = 0.1;
    OnePoleLowPass smooth;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        // Two short buzzes, the second a touch lower: "uh-uh".
        const bool second = t >= 0.155;
        // Time restarts for the second buzz, which gives it a fresh envelope and a phase that
        // begins at zero.
        const double local = second ? t - 0.155 : t;
        const double frequency = second ? 138.0 : 155.0;
        const double buzz = SoftSquare(frequency * local, 9) + 0.5 * Sine(frequency * 1.007 * local);
        // The filter comes after the envelope, so it also rounds the edges of each buzz.
        out[i] = static_cast<float>(smooth.Process(envelope.At(local, held) * buzz, 800.0));
    }
    return Finished(std::move(out));
}

Samples Swoosh()
{
    const double length = 0.35;
    Samples out(SamplesFor(length));
    Noise noise(0x5005);
    StateVariableFilter filter;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        const double x = t / length;
        // Air that brightens as it rushes past and darkens as it leaves.
        const double sweep = std::sin(Pi * std::pow(x, 0.7));
        // Sweep runs from 0 to 1 and back, peaking at about 0.13 s because of the 0.7 power. The
        // cutoff follows from 300 Hz to 3600 Hz and back.
        const double cutoff = 300.0 * std::pow(12.0, sweep);
        const auto f = filter.Process(noise.Next(), cutoff, 1.4);
        out[i] = static_cast<float>((f.band + 0.25 * f.low) * sweep * sweep);
    }
    return Finished(std::move(out));
}

Samples ButtonPress()
{
    Samples out(SamplesFor(0.06));
    Phasor phasor;
    Noise noise(0xb077);
    StateVariableFilter filter;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        const double pop = Sine(phasor.Next(650.0 + 900.0 * std::exp(-t / 0.008))) * Strike(t, 0.0008, 0.012);
        const double click = 0.4 * filter.Process(noise.Next(), 4500.0, 0.8).high * Strike(t, 0.0002, 0.0018);
        out[i] = static_cast<float>(pop + click);
    }
    return Finished(std::move(out));
}

Samples Flash()
{
    Samples out(SamplesFor(0.5));
    Noise noise(0xf1a5);
    StateVariableFilter air;
    constexpr std::array<double, 4> partials{96, 100, 103, 108}; // C7 E7 G7 C8
    constexpr std::array<double, 4> tremolo{9.0, 11.5, 13.0, 15.5};
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        double shimmer = 0.0;
        for (std::size_t p = 0; p < partials.size(); ++p) {
            // Swings between 0.2 and 1, and each partial starts a quarter cycle on from the last,
            // so they glitter in turn instead of pulsing together.
            const double wobble = 0.6 + 0.4 * Sine(tremolo[p] * t + 0.25 * p);
            // Higher partials are quieter, with weights 1, 0.67, 0.5 and 0.4. The t squared term
            // lifts the pitch by 0.4% by the end.
            shimmer += Sine(MidiToHz(partials[p]) * t * (1.0 + 0.004 * t)) * wobble / (1.0 + 0.5 * p);
        }
        const double hiss = air.Process(noise.Next(), 6500.0, 0.7).band * Swell(t, 0.5);
        // The chord peaks at 40 ms and the hiss at 250 ms, so the air outlasts the first flash.
        out[i] = static_cast<float>(Strike(t, 0.04, 0.12) * shimmer + 0.5 * hiss);
    }
    return Finished(std::move(out));
}

Samples LevelComplete()
{
    const double length = 1.5;
    Samples out(SamplesFor(length));
    // Quick arpeggio up the C major chord...
    constexpr std::array<double, 4> arpeggio{72, 76, 79, 84};
    for (std::size_t n = 0; n < arpeggio.size(); ++n)
        AddBell(out, 0.11 * n, MidiToHz(arpeggio[n]), 0.2, 0.55);

    // ...landing on a held, brassy chord with a bass under it.
    const double landing = 0.45;
    const double held = 0.55;
    // With the hold of 0.55 s, the release ends 1.03 s after the landing, at 1.48 s, just inside
    // the buffer.
    const Adsr swell{0.03, 0.25, 0.65, 0.48};
    constexpr std::array<double, 5> chord{48, 72, 76, 79, 84};
    const int from = SamplesFor(landing);
    for (int i = from; i < Count(out); ++i) {
        const double t = Time(i - from);
        const double vibrato = 1.0 + 0.003 * Sine(5.0 * t) * std::min(1.0, t / 0.3);
        double v = 0.0;
        for (double note : chord) {
            const double phase = MidiToHz(note) * vibrato * t;
            for (int h = 1; h <= 6; ++h)
                v += Sine(h * phase) / (h * h);
        }
        out[i] += static_cast<float>(0.3 * swell.At(t, held) * v);
    }
    AddBell(out, landing, MidiToHz(96), 0.35, 0.35);
    AddBell(out, landing + 0.08, MidiToHz(103), 0.3, 0.2);
    return Finished(std::move(out));
}

Samples Sparkle()
{
    const double length = 0.4;
    Samples out(SamplesFor(length));
    Noise random(0x5ba2);
    constexpr std::array<double, 6> pentatonic{96, 98, 100, 103, 105, 108};
    double start = 0.0;
    while (start < 0.3) {
        // Uniform stays below 1, so the index runs from 0 to 5.
        const double pitch = pentatonic[static_cast<std::size_t>(random.Uniform() * pentatonic.size())];
        AddPing(out, start, MidiToHz(pitch), 0.03, 0.5 * (1.0 - start / length));
        // Gaps vary from 12 to 32 ms. The last start is before 0.3 s, leaving that ping more than
        // three decay times to fade.
        start += 0.012 + 0.02 * random.Uniform();
    }
    return Finished(std::move(out));
}

Samples ProgressFill()
{
    // Soft ticks climbing the pentatonic scale over the bar's half-second fill.
    const double length = 0.55;
    Samples out(SamplesFor(length));
    constexpr std::array<double, 8> steps{72, 74, 76, 79, 81, 84, 86, 88};
    for (std::size_t i = 0; i < steps.size(); ++i)
        AddPing(out, 0.06 * static_cast<double>(i), MidiToHz(steps[i]), 0.045, 0.35 + 0.05 * static_cast<double>(i));
    return Finished(std::move(out));
}

Samples ProgressEnd()
{
    // The bar is full: a bright chord of bells with a little glitter over it.
    const double length = 0.9;
    Samples out(SamplesFor(length));
    AddBell(out, 0.0, MidiToHz(84), 0.35, 0.5);
    AddBell(out, 0.0, MidiToHz(88), 0.3, 0.4);
    AddBell(out, 0.02, MidiToHz(91), 0.28, 0.4);
    AddBell(out, 0.09, MidiToHz(96), 0.25, 0.35);
    Noise random(0x7e11);
    // Gaps run from 30 to 60 ms. Pitches fall anywhere from note 100 up to 108, fractions
    // included, so the glitter is not tied to a scale.
    for (double start = 0.1; start < 0.5; start += 0.03 + 0.03 * random.Uniform())
        AddPing(out, start, MidiToHz(100.0 + 8.0 * random.Uniform()), 0.03, 0.25);
    return Finished(std::move(out));
}

Samples PhaseEnter()
{
    const double length = 0.6;
    Samples out(SamplesFor(length));
    Noise noise(0x9e47);
    StateVariableFilter filter;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        // Opens from 500 Hz through about 1118 Hz at 0.15 s to 2500 Hz at 0.3 s, where min holds
        // it.
        const double cutoff = 500.0 * std::pow(5.0, std::min(1.0, t / 0.3));
        // The noise is over at 0.4 s, leaving the bells to ring alone for the last 0.2 s.
        out[i] = static_cast<float>(0.5 * filter.Process(noise.Next(), cutoff, 1.2).band * Swell(t, 0.4));
    }
    AddBell(out, 0.08, MidiToHz(79), 0.18, 0.6);
    AddBell(out, 0.2, MidiToHz(84), 0.22, 0.7);
    return Finished(std::move(out));
}

Samples MakeoverBrush()
{
    const double length = 0.5;
    Samples out(SamplesFor(length));
    Noise noise(0xb125);
    // A separate generator, so the flutter does not follow the hiss it shapes.
    Noise flutterNoise(0xf1u);
    StateVariableFilter filter;
    OnePoleLowPass flutter;
    // Two strokes, back and forth.
    constexpr std::array<double, 2> starts{0.0, 0.22};
    // Longer than the 0.22 s between starts, so the strokes overlap by 50 ms and the sound does
    // not break off at the turn.
    constexpr double strokeLength = 0.27;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        double amplitude = 0.0;
        double cutoff = 1600.0;
        for (std::size_t s = 0; s < starts.size(); ++s) {
            const double local = t - starts[s];
            amplitude += Swell(local, strokeLength);
            // The first stroke brightens from 1500 to 3000 Hz, the second darkens from 2900 to
            // 1600 Hz. In the overlap the second sets the cutoff, being tested last.
            if (local > 0.0 && local < strokeLength)
                cutoff = s == 0 ? 1500.0 + 1500.0 * local / strokeLength : 2900.0 - 1300.0 * local / strokeLength;
        }
        // Bristles catch unevenly: a slow random flutter on the level.
        const double bristles = 0.75 + 2.5 * flutter.Process(flutterNoise.Next(), 40.0);
        out[i] = static_cast<float>(filter.Process(noise.Next(), cutoff, 0.8).band * amplitude * bristles);
    }
    return Finished(std::move(out));
}

Samples MakeoverWax()
{
    const double length = 0.42;
    Samples out(SamplesFor(length));
    Noise noise(0x3a7);
    Noise grains(0x3a8);
    StateVariableFilter filter;
    const Adsr envelope{0.05, 0.2, 1.0, 0.09};
    // Gives each crackle a 1.5 ms time constant, about 66 samples.
    const double decayPerSample = std::exp(-1.0 / (0.0015 * SampleRate));
    double crackle = 0.0;
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        const double x = t / length;
        // The strip tears faster as it goes: denser crackle, higher pitch.
        const double density = 250.0 + 1200.0 * x;
        // Density is grains per second, so dividing by the rate gives the chance per sample: about
        // 0.6% at the start, 3.3% at the end. A new grain replaces the old one's remainder, which
        // keeps the level from building up.
        if (grains.Uniform() < density / SampleRate)
            crackle = 0.5 + 0.5 * grains.Uniform();
        crackle *= decayPerSample;
        const double source = noise.Next() * (crackle + 0.25);
        const double cutoff = 900.0 * std::pow(5.0, x);
        const double level = envelope.At(t, length - envelope.release) * (0.6 + 0.4 * x);
        out[i] = static_cast<float>(filter.Process(source, cutoff, 0.9).band * level);
    }
    return Finished(std::move(out));
}

Samples MakeoverTweezers()
{
    Samples out(SamplesFor(0.34));
    constexpr std::array<double, 3> starts{0.0, 0.1, 0.2};
    // Frequencies in Hz, not MIDI numbers, and slightly different so that the three plucks do not
    // sound like copies.
    constexpr std::array<double, 3> pitches{2650.0, 2950.0, 2800.0};
    for (std::size_t n = 0; n < starts.size(); ++n)
        AddPing(out, starts[n], pitches[n], 0.025, 0.8);
    return Finished(std::move(out));
}

Samples MakeoverSpray()
{
    const double length = 0.5;
    Samples out(SamplesFor(length));
    Noise noise(0x5b7a);
    Noise pressureNoise(0x5b7b);
    // Each filter keeps its own state, so the two stages of the band need two objects.
    StateVariableFilter highPass;
    StateVariableFilter lowPass;
    OnePoleLowPass pressure;
    const Adsr envelope{0.02, 0.06, 0.75, 0.12};
    for (int i = 0; i < Count(out); ++i) {
        const double t = Time(i);
        // A hiss band between 3 and 9 kHz: bright enough to read as mist, without the harsh top.
        const double hiss = lowPass.Process(highPass.Process(noise.Next(), 3000.0, 0.7).high, 9000.0, 0.7).low;
        // Low-passing at 25 Hz leaves only a small, slow part of the noise, so it is scaled by 3
        // to make a noticeable waver around 1.
        const double wobble = 1.0 + 3.0 * pressure.Process(pressureNoise.Next(), 25.0);
        const double nozzle = 0.3 * Sine(1800.0 * t) * Strike(t, 0.0005, 0.004);
        // The nozzle tick is added outside the envelope, whose 20 ms attack would mute most of it.
        out[i] = static_cast<float>(hiss * envelope.At(t, length - envelope.release) * wobble + nozzle);
    }
    return Finished(std::move(out));
}

} // namespace audiogen
