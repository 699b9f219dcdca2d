/*
 * Ties each output file name to the function that renders it, in one table that is built on the
 * first call and handed out by reference afterwards.
 */
#include "tools/audiogen/Catalogue.h"

#include "tools/audiogen/Music.h"
#include "tools/audiogen/SoundEffects.h"

namespace audiogen {

const std::vector<Recipe>& Catalogue()
{
    // Nothing is rendered here: entries hold function pointers. Those without a third value keep
    // loops at false.
    static const std::vector<Recipe> recipes{
        {"TileTap.wav", TileTap},
        {"TileLand.wav", TileLand},
        {"TileJumpBack.wav", TileJumpBack},
        {"Merge.wav", Merge},
        {"Error.wav", Error},
        {"Swoosh.wav", Swoosh},
        {"ButtonPress.wav", ButtonPress},
        {"Flash.wav", Flash},
        {"LevelComplete.wav", LevelComplete},
        {"Sparkle.wav", Sparkle},
        {"MakeoverBrush.wav", MakeoverBrush},
        {"MakeoverWax.wav", MakeoverWax},
        {"MakeoverTweezers.wav", MakeoverTweezers},
        {"MakeoverSpray.wav", MakeoverSpray},
        {"PhaseEnter.wav", PhaseEnter},
        {"ProgressFill.wav", ProgressFill},
        {"ProgressEnd.wav", ProgressEnd},
        {"Music.wav", Music, true},
    };
    return recipes;
}

} // namespace audiogen
