#pragma once

#include "tools/audiogen/Sound.h"

namespace audiogen {

// The game's one-shot effects, each finished (click-free, normalised) and ready to write.

// Board and tray.
Samples TileTap();
Samples TileLand();
Samples TileJumpBack();
Samples Merge();
Samples Error();
Samples Swoosh();

// Interface and flow.
Samples ButtonPress();
Samples Flash();
Samples LevelComplete();
Samples Sparkle();
Samples PhaseEnter();
Samples ProgressFill();
Samples ProgressEnd();

// The girl's makeover tools.
Samples MakeoverBrush();
Samples MakeoverWax();
Samples MakeoverTweezers();
Samples MakeoverSpray();

} // namespace audiogen
