#pragma once
// GleamShopSceneController: the game's shop scene, over the game's inventory.
#include "Game/Inventory/GleamInventory.h"
#include "Trellis/Shop/ShopSceneController.h"

class GleamShopSceneController : public Marlow::Trellis::Shop::ShopSceneController<GleamInventory> {};
