#pragma once

#include <string>
#include <vector>

#include "tools/audiogen/Sound.h"

namespace audiogen {

// One file the generator writes: its name and how to make it.
struct Recipe {
    std::string fileName;
    Samples (*render)();
    bool loops = false;
};

// Everything in content/audio, in the order it is written.
const std::vector<Recipe>& Catalogue();

} // namespace audiogen
