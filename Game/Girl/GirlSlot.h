#pragma once
// GirlSlot: the thirteen face slots a girl's renderers fill and a level's textures paint, in slot order.
// GirlRenderers and GirlTextures are indexed by it.
#include <array>
#include <string_view>


enum class GirlSlot {
    Blush_L,
    Blush_R,
    Eyeshadow_L,
    Eyeshadow_R,
    Lipstick,
    Moustache,
    Dirty_Lipstick,
    Dirty_Cheeks_L,
    Dirty_Cheeks_R,
    Dirty_Eyes_L,
    Dirty_Eyes_R,
    Dirty_Eyebrows_L,
    Dirty_Eyebrows_R,
};

inline constexpr int GirlSlotCount = 13;

inline constexpr std::array<std::string_view, GirlSlotCount> GirlSlotNames = {
    "Blush_L",        "Blush_R",        "Eyeshadow_L",    "Eyeshadow_R",    "Lipstick",
    "Moustache",      "Dirty_Lipstick", "Dirty_Cheeks_L", "Dirty_Cheeks_R", "Dirty_Eyes_L",
    "Dirty_Eyes_R",   "Dirty_Eyebrows_L", "Dirty_Eyebrows_R"};

// Every slot, in slot order.
inline constexpr std::array<GirlSlot, GirlSlotCount> AllGirlSlots = {
    GirlSlot::Blush_L,        GirlSlot::Blush_R,        GirlSlot::Eyeshadow_L,    GirlSlot::Eyeshadow_R,
    GirlSlot::Lipstick,       GirlSlot::Moustache,      GirlSlot::Dirty_Lipstick, GirlSlot::Dirty_Cheeks_L,
    GirlSlot::Dirty_Cheeks_R, GirlSlot::Dirty_Eyes_L,   GirlSlot::Dirty_Eyes_R,   GirlSlot::Dirty_Eyebrows_L,
    GirlSlot::Dirty_Eyebrows_R};

// The slot's name as written in files and on the girl's entities ("Dirty_Cheeks_L").
constexpr std::string_view GirlSlotName(GirlSlot slot) {
    return GirlSlotNames[static_cast<int>(slot)];
}
