#pragma once
// GleamDebugLevelSelector: the debug level menu of the game; a chosen level is loaded through the
// GleamLevelController. A choice made while a change of phase runs is refused with a warning.
#include "Trellis/UI/Debug/DebugLevelSelector.h"

class GleamDebugLevelSelector : public Marlow::Trellis::UI::DebugLevelSelector {
protected:
    void LoadLevel(Marlow::Trellis::Levels::Level* level, bool isSpecial) override;
};
