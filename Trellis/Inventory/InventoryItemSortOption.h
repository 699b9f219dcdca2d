#pragma once
// InventoryItemSortOption: how Inventory::FilterUnlocked orders what it finds. `OldestFirs` (sic) puts
// the earliest unlock first; the name is kept as content and callers know it.
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Marlow::Trellis::Inventory {

enum class InventoryItemSortOption : int { NoSort = 0, NewestFirst = 1, OldestFirs = 2 };

}  // namespace Marlow::Trellis::Inventory

template <>
struct Engine::EnumNames<Marlow::Trellis::Inventory::InventoryItemSortOption> {
    static constexpr std::string_view names[] = {"NoSort", "NewestFirst", "OldestFirs"};
};
