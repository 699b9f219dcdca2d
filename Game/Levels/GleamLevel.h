#pragma once
// GleamLevel: one level of the game, a data asset under "Data/Levels". Besides the framework's level
// fields (LevelReward, LevelScene, ...) it names the girl to make over, her face textures for
// this level, the board's layout and the tray's hint sequence:
//
//   {"type": "GleamLevel",
//    "GirlAsset": "Data/Inventory/Items/Ava",         // the girl's inventory item; its address names her GirlAsset
//    "GirlTextures": {"Moustache": "art/girls/common/Moustache_Dark.svg",
//                     "Lipstick": "art/girls/common/Lipstick_Red.svg"},
//    "TilesData": {"gridSize": [3, 2], "cells": [["Wax", "Empty", "Lipstick"], ["Wax", "Wax", "Lipstick"]]},
//    "Hints": ["Wax", "Lipstick"],                       // one per match, in order
//    "LevelReward": "Data/Inventory/Items/Mira"}        // optional
//
// References that do not load (a girl item, a texture) stay null and the engine logs which file is
// missing; the level checker turns them into content faults. A malformed layout or hint throws
// Engine::AssetFormatError naming the file and the field, so the level does not load.
#include <vector>

#include "engine/core/Ref.h"
#include "Game/Girl/GirlTextures.h"
#include "Game/Tiles/TileType.h"
#include "Game/Tiles/TilesData.h"
#include "Trellis/Inventory/DisplayableInventoryItem.h"
#include "Trellis/Levels/Level.h"

class GleamLevel : public Marlow::Trellis::Levels::Level {
public:
    // The girl of this level, as the inventory item whose address the resource locator maps to her GirlAsset.
    Engine::Ref<Marlow::Trellis::Inventory::DisplayableInventoryItem> GirlAsset;
    ::GirlTextures GirlTextures;
    ::TilesData TilesData;
    // The tray's hints, one per match in order (see ResultController::Reset).
    std::vector<TileType> Hints;

    void Read(const Engine::JsonReader& json) override;
};
