#pragma once
// What an Animator reports about the state a layer is in.
#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace Engine {

struct AnimatorStateInfo {
    int fullPathHash = 0;    // hash of "Layer.State"
    int shortNameHash = 0;   // hash of "State"
    // Time in the state over its length: 0.5 halfway through the first pass, 2.25 a quarter into the third
    // pass of a looping state; past 1 a non-looping state holds its last pose.
    float normalizedTime = 0;
    float length = 0;        // seconds of one pass
    float speed = 1;
    bool loop = false;

    // Whether this is the state named "State" or "Layer.State".
    bool IsName(std::string_view name) const {
        const int hash = AnimatorStringToHash(name);
        return hash == shortNameHash || hash == fullPathHash;
    }
};

}  // namespace Engine
