#pragma once

#include "tools/audiogen/Sound.h"

namespace audiogen {

// 126 beats per minute gives exactly 21000 samples per beat at 44100 Hz,
// so every note starts on a whole sample and the loop length is exact.
inline constexpr double MusicBeatsPerMinute = 126.0;
inline constexpr int MusicBars = 16;
inline constexpr int MusicBeats = MusicBars * 4;

// The background track: one seamless loop in C major.
Samples Music();

} // namespace audiogen
