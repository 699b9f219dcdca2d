/*
 * Changes sample buffers in place. The small steps are combined by two chains, one for sounds that
 * play once and one for the loop, and both end by scaling to the same peak.
 */
#include "tools/audiogen/Mastering.h"

#include <algorithm>
#include <cmath>

#include "tools/audiogen/Oscillator.h"

namespace audiogen {

double DecibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

double Peak(const Samples& samples)
{
    double peak = 0.0;
    for (float s : samples)
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
    return peak;
}

void RemoveOffset(Samples& samples)
{
    if (samples.empty())
        return;
    double sum = 0.0;
    for (float s : samples)
        sum += s;
    const double mean = sum / static_cast<double>(samples.size());
    for (float& s : samples)
        s = static_cast<float>(s - mean);
}

void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds)
{
    const int count = static_cast<int>(samples.size());
    // Capped at the buffer length, so a short buffer is never indexed out of range; where the two
    // ramps overlap, both apply.
    const int fadeIn = std::min(SamplesFor(fadeInSeconds), count);
    const int fadeOut = std::min(SamplesFor(fadeOutSeconds), count);
    // Half-cosine ramps that reach exactly zero at the first and last sample.
    for (int i = 0; i < fadeIn; ++i)
        samples[i] = static_cast<float>(samples[i] * (0.5 - 0.5 * std::cos(Pi * i / fadeIn)));
    for (int i = 0; i < fadeOut; ++i) {
        const int index = count - 1 - i;
        samples[index] = static_cast<float>(samples[index] * (0.5 - 0.5 * std::cos(Pi * i / fadeOut)));
    }
}

void NormalisePeak(Samples& samples, double peakGain)
{
    const double peak = Peak(samples);
    // A silent or empty buffer has nothing to scale and would divide by zero.
    if (peak <= 0.0)
        return;
    const double scale = peakGain / peak;
    for (float& s : samples)
        s = static_cast<float>(s * scale);
}

void SoftClip(Samples& samples, double drive)
{
    // Drive only has a fixed meaning at a known peak. Dividing by tanh(drive) keeps 1 at 1: with
    // drive 1.2, a sample of 0.5 becomes about 0.64.
    NormalisePeak(samples, 1.0);
    const double norm = std::tanh(drive);
    for (float& s : samples)
        s = static_cast<float>(std::tanh(drive * s) / norm);
}

void MasterOneShot(Samples& samples)
{
    // The offset goes first, since subtracting a mean after the fades would lift the ends off
    // zero.
    RemoveOffset(samples);
    // Long enough to round off a ringing tail, short enough not to swallow a click-pop.
    const double seconds = static_cast<double>(samples.size()) / SampleRate;
    // An 80 ms sound gets a 12 ms fade-out; from 0.2 s on it is 30 ms.
    FadeEdges(samples, 0.001, std::min(0.03, 0.15 * seconds));
    NormalisePeak(samples, DecibelsToGain(TargetPeakDecibels));
}

void MasterLoop(Samples& samples)
{
    RemoveOffset(samples);
    SoftClip(samples, 1.2);
    NormalisePeak(samples, DecibelsToGain(TargetPeakDecibels));
}

} // namespace audiogen
