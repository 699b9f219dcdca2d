#pragma once

#include "tools/audiogen/Sound.h"

namespace audiogen {

// Every sound peaks here, leaving headroom for the mixer that plays several at once.
inline constexpr double TargetPeakDecibels = -3.0;

double DecibelsToGain(double decibels);
double Peak(const Samples& samples);

// A one-shot effect: no offset, ramps in and out so it starts and stops without a click,
// then scaled to the target peak.
void MasterOneShot(Samples& samples);

// A looping track: only whole-buffer operations, so the seam where the end meets the
// start stays as smooth as it was rendered.
void MasterLoop(Samples& samples);

void RemoveOffset(Samples& samples);
void FadeEdges(Samples& samples, double fadeInSeconds, double fadeOutSeconds);
void NormalisePeak(Samples& samples, double peakGain);
// tanh saturation: rounds off the few loudest peaks so the rest can sit louder.
void SoftClip(Samples& samples, double drive);

} // namespace audiogen
