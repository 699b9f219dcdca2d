#pragma once
// MixerPartType: what a part of a mixed character is. Values are fixed (content stores them).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Marlow::CharacterMixer {

enum class MixerPartType : std::int32_t {
    Hair = 0,
    Head = 1,
    Body = 2,
    Rig = 3,
    ClothesTop = 4,
    ClothesBottom = 5,
    ClothesBoth = 6,
    Shoes = 7,
    AccNecklace = 8,
    AccHat = 9,
    AccEarings = 10,
    AccHands = 11,
    AccHead = 12,
    AccGlasses = 13,
    Beard = 14,
    Blush = 15,
    Lipstic = 16,
    Eyeshadow = 17,
    Eyebrows = 18,
    Eyelashes = 19,
};

// The enumerator's name ("ClothesTop"); a value outside the enumeration as its number.
std::string MixerPartTypeName(MixerPartType type);

}  // namespace Marlow::CharacterMixer

// Content names part types as well as numbering them.
template <>
struct Engine::EnumNames<Marlow::CharacterMixer::MixerPartType> {
    static constexpr std::string_view names[] = {
        "Hair",  "Head",        "Body",    "Rig",        "ClothesTop", "ClothesBottom", "ClothesBoth",
        "Shoes", "AccNecklace", "AccHat",  "AccEarings", "AccHands",   "AccHead",       "AccGlasses",
        "Beard", "Blush",       "Lipstic", "Eyeshadow",  "Eyebrows",   "Eyelashes"};
};
