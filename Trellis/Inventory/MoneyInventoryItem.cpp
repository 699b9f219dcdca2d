/*
 * Reads a money item's amount after the base item's fields, and can rebuild its id from asset name
 * and amount.
 */
#include "Trellis/Inventory/MoneyInventoryItem.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Inventory {

void MoneyInventoryItem::OnAmountChanged() { UniqueId = "Money_" + GetName() + "_" + std::to_string(Amount); }

void MoneyInventoryItem::Read(const Engine::JsonReader& json) {
    DisplayableInventoryItem::Read(json);
    json.Get("Amount", Amount);
}

}  // namespace Marlow::Trellis::Inventory
