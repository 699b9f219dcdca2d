#pragma once
#include <cstdint>

namespace Engine {

// How a looping tween starts its next loop.
enum class LoopType : std::uint8_t {
    Restart,      // from the start again
    Yoyo,         // back and forth: odd loops play backwards
    Incremental,  // each loop continues from where the last ended (floats and vectors; rotations and sequences restart)
};

}  // namespace Engine
