/*
 * Renders one note per call into a new buffer, multiplying oscillator or noise samples by an
 * envelope level and the velocity. Voices built on Adsr last for the held time plus the release;
 * the struck ones have a fixed length and ignore the held time. Phasors, filters and noise are
 * locals, so notes do not affect each other and equal arguments give equal samples. Each voice
 * ends in Finished, which fades its last few milliseconds.
 */
#include "tools/audiogen/Instruments.h"

#include <algorithm>
#include <cmath>

#include "tools/audiogen/Envelope.h"
#include "tools/audiogen/Filter.h"
#include "tools/audiogen/Mastering.h"
#include "tools/audiogen/Noise.h"
#include "tools/audiogen/Oscillator.h"

namespace audiogen {

namespace {

// Tails are cut to a short fade so that no voice ends on a step.
Samples Finished(Samples voice)
{
    // The zero fade-in leaves the attack untouched; the fade-out covers the last 176 samples.
    FadeEdges(voice, 0.0, 0.004);
    return voice;
}

double Time(int i) { return static_cast<double>(i) / SampleRate; }

} // namespace

Samples Bass(double frequency, double heldSeconds, double velocity)
{
    const Adsr envelope{0.006, 0.18, 0.55, 0.07};
    Samples out(SamplesFor(envelope.Length(heldSeconds)));
    OnePoleLowPass tone;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        // Multiplying by time is enough while the frequency is constant; a gliding pitch needs a
        // Phasor.
        const double phase = frequency * t;
        const double raw = Sine(phase) + 0.45 * Sine(2.0 * phase) + 0.18 * Triangle(3.0 * phase);
        out[i] = static_cast<float>(velocity * envelope.At(t, heldSeconds) * tone.Process(raw, 1800.0));
    }
    return Finished(std::move(out));
}

Samples Mallet(double frequency, double heldSeconds, double velocity)
{
    // Fixed at 0.7 s: the body's 0.22 s decay has fallen to about 4% there, and the closing fade
    // takes care of the rest.
    Samples out(SamplesFor(0.7));
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        const double phase = frequency * t;
        // The 4x and 10x partials are what make a bar sound wooden; they die quickly.
        const double body = Sine(phase) * Strike(t, 0.002, 0.22);
        const double overtone = 0.35 * Sine(3.98 * phase) * Strike(t, 0.001, 0.035);
        const double knock = 0.08 * Sine(9.9 * phase) * Strike(t, 0.0005, 0.008);
        out[i] = static_cast<float>(velocity * (body + overtone + knock));
    }
    return Finished(std::move(out));
}

Samples Pad(double frequency, double heldSeconds, double velocity)
{
    const Adsr envelope{0.35, 0.4, 0.8, 0.6};
    Samples out(SamplesFor(envelope.Length(heldSeconds)));
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        // Two slightly detuned voices beat slowly against each other: a gentle chorus.
        const double a = Sine(frequency * t) + 0.25 * Sine(2.0 * frequency * t);
        // At 440 Hz the second sine is 1.54 Hz sharp, which gives about three beats in two
        // seconds. Its 0.3 cycle head start keeps the two from starting in step.
        const double b = Sine(frequency * 1.0035 * t + 0.3) + 0.2 * Triangle(frequency * 0.9965 * t);
        out[i] = static_cast<float>(velocity * envelope.At(t, heldSeconds) * 0.5 * (a + b));
    }
    return Finished(std::move(out));
}

Samples Lead(double frequency, double heldSeconds, double velocity)
{
    const Adsr envelope{0.012, 0.12, 0.7, 0.12};
    Samples out(SamplesFor(envelope.Length(heldSeconds)));
    Phasor phasor;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        // Vibrato eases in so short notes stay in tune.
        const double depth = 0.004 * std::min(1.0, std::max(0.0, (t - 0.12) / 0.2));
        // Since the frequency wavers, phase is accumulated rather than computed as frequency times
        // t. Depth is 0 until 0.12 s, 0.2% at 0.22 s and 0.4% from 0.32 s.
        const double phase = phasor.Next(frequency * (1.0 + depth * Sine(5.5 * t)));
        const double tone = Sine(phase) + 0.22 * Sine(2.0 * phase) + 0.08 * Sine(3.0 * phase);
        // The onset burst sits outside the envelope, so the 12 ms attack does not hold it back.
        const double chiff = 0.25 * Sine(4.0 * phase) * Strike(t, 0.002, 0.02);
        out[i] = static_cast<float>(velocity * (envelope.At(t, heldSeconds) * tone + chiff));
    }
    return Finished(std::move(out));
}

Samples Kick(double, double, double velocity)
{
    Samples out(SamplesFor(0.32));
    Phasor phasor;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        // Falls from 148 Hz at the onset towards 48 Hz, passing about 85 Hz after 35 ms.
        const double frequency = 48.0 + 100.0 * std::exp(-t / 0.035);
        const double body = Sine(phasor.Next(frequency)) * Strike(t, 0.002, 0.11);
        out[i] = static_cast<float>(velocity * body);
    }
    return Finished(std::move(out));
}

Samples Snare(double, double, double velocity)
{
    Samples out(SamplesFor(0.25));
    // The fixed seed restarts the noise on every call, so hits of equal velocity are identical.
    Noise noise(0x5a5e);
    StateVariableFilter filter;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        const double rattle = filter.Process(noise.Next(), 2200.0, 0.7).band * Strike(t, 0.001, 0.07);
        const double body = 0.5 * Sine(185.0 * t) * Strike(t, 0.001, 0.045);
        out[i] = static_cast<float>(velocity * (1.4 * rattle + body));
    }
    return Finished(std::move(out));
}

Samples HiHat(double, double, double velocity)
{
    Samples out(SamplesFor(0.09));
    Noise noise(0x4a7);
    StateVariableFilter filter;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        out[i] = static_cast<float>(velocity * filter.Process(noise.Next(), 7500.0, 0.6).high * Strike(t, 0.0008, 0.022));
    }
    return Finished(std::move(out));
}

Samples Shaker(double, double, double velocity)
{
    Samples out(SamplesFor(0.08));
    Noise noise(0x5ea);
    StateVariableFilter filter;
    for (int i = 0; i < static_cast<int>(out.size()); ++i) {
        const double t = Time(i);
        // The slow 12 ms rise, against under 1 ms for the hi-hat, turns the noise burst into a
        // soft shake.
        out[i] = static_cast<float>(velocity * filter.Process(noise.Next(), 6000.0, 0.9).band * Strike(t, 0.012, 0.02));
    }
    return Finished(std::move(out));
}

} // namespace audiogen
