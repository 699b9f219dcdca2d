#pragma once

namespace Engine {

// How a shake picks its successive offsets.
enum class ShakeRandomnessMode {
    Full,      // each offset swings back across the rest point, turned by up to `randomness` degrees, with a random length
    Harmonic,  // offsets keep full length and turn by at most half of `randomness`: a steadier shake
};

}  // namespace Engine
