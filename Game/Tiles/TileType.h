#pragma once
// TileType: the kinds of tile. The names are also the girl's animation triggers: a match of Lipstick
// starts her "Lipstick" animation, so TileTypeName gives exactly the enumerator's name.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/EnumNames.h"

enum class TileType : std::int32_t {
    Empty = 0,  // no tile in this cell; never placed on the board
    Wax = 1,
    Tweezers = 2,
    Cotton = 3,
    Lipstick = 4,
    Eyeshadow = 5,
    Blush = 6,
    Hairstyle = 7,
    Necklace = 8,
    Earrings = 9,
    Tiara = 10,
};

// Data files name tile types ("Lipstick") as well as number them.
template <>
struct Engine::EnumNames<TileType> {
    static constexpr std::string_view names[] = {"Empty",     "Wax",   "Tweezers",  "Cotton",   "Lipstick", "Eyeshadow",
                                                 "Blush",     "Hairstyle", "Necklace", "Earrings", "Tiara"};
};

// Every kind a tile can be, Wax to Tiara (Empty left out).
inline constexpr std::array<TileType, 10> AllTileKinds{
    TileType::Wax,       TileType::Tweezers, TileType::Cotton,   TileType::Lipstick, TileType::Eyeshadow,
    TileType::Blush,     TileType::Hairstyle, TileType::Necklace, TileType::Earrings, TileType::Tiara};

// Whether the value is one of the enumerators (Empty included).
constexpr bool IsDefinedTileType(TileType type) {
    const auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= static_cast<std::int32_t>(TileType::Tiara);
}

// "Lipstick" for TileType::Lipstick; an undefined value reads "TileType(12)".
inline std::string TileTypeName(TileType type) {
    if (IsDefinedTileType(type)) return std::string(Engine::EnumNames<TileType>::names[static_cast<std::size_t>(type)]);
    return "TileType(" + std::to_string(static_cast<std::int32_t>(type)) + ")";
}
