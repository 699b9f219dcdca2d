#pragma once
// DisplayableInventoryItemEvent: an event carrying one displayable item. Nothing in the game raises one;
// it is offered for UI that wants to pass an item along.
#include "Trellis/Inventory/IDisplayableInventoryItem.h"
#include "engine/events/Event.h"

namespace Marlow::Trellis::Inventory {

class DisplayableInventoryItemEvent : public Engine::Event<IDisplayableInventoryItem*> {};

}  // namespace Marlow::Trellis::Inventory
