#pragma once
// GirlSlotRecord<T>: one T per face slot, as named fields (Blush_L ... Dirty_Eyebrows_R) that can also be
// reached by GirlSlot. GirlRenderers and GirlTextures are the two records made of it.
#include <array>

#include "Game/Girl/GirlSlot.h"

template <typename T>
struct GirlSlotRecord {
    T Blush_L{};
    T Blush_R{};
    T Eyeshadow_L{};
    T Eyeshadow_R{};
    T Lipstick{};
    T Moustache{};
    T Dirty_Lipstick{};
    T Dirty_Cheeks_L{};
    T Dirty_Cheeks_R{};
    T Dirty_Eyes_L{};
    T Dirty_Eyes_R{};
    T Dirty_Eyebrows_L{};
    T Dirty_Eyebrows_R{};

    T& operator[](GirlSlot slot) { return this->*Members[static_cast<int>(slot)]; }
    const T& operator[](GirlSlot slot) const { return this->*Members[static_cast<int>(slot)]; }

private:
    // The fields in slot order.
    static constexpr std::array<T GirlSlotRecord::*, GirlSlotCount> Members = {
        &GirlSlotRecord::Blush_L,          &GirlSlotRecord::Blush_R,        &GirlSlotRecord::Eyeshadow_L,
        &GirlSlotRecord::Eyeshadow_R,      &GirlSlotRecord::Lipstick,       &GirlSlotRecord::Moustache,
        &GirlSlotRecord::Dirty_Lipstick,   &GirlSlotRecord::Dirty_Cheeks_L, &GirlSlotRecord::Dirty_Cheeks_R,
        &GirlSlotRecord::Dirty_Eyes_L,     &GirlSlotRecord::Dirty_Eyes_R,   &GirlSlotRecord::Dirty_Eyebrows_L,
        &GirlSlotRecord::Dirty_Eyebrows_R};
};
