#pragma once
// GleamItemUnlockProgressionUI: the unlock progress display over the game's inventory. The tally shows
// one: the progress towards the next girl, and the girl a level has just earned.
#include "Game/Inventory/GleamInventory.h"
#include "Trellis/UI/Progress/ItemUnlockProgressionUI.h"

class GleamItemUnlockProgressionUI : public Marlow::Trellis::UI::ItemUnlockProgressionUI<GleamInventory> {};
