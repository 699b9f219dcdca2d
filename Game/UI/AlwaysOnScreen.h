#pragma once
// AlwaysOnScreen: the part of the game's UI that stays up through every phase; the level set-up writes
// the player's level number into LevelText ("LEVEL {0}").
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "Plinth/BB/StoredBehaviour.h"

class AlwaysOnScreen : public Marlow::Plinth::BB::StoredBehaviour {
public:
    Engine::Ref<Engine::UI::Text> LevelText;
};
