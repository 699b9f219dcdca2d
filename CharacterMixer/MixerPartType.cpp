/*
 * Names a part type by using its value as an index: ClothesTop is 4 and gives names[4], so the
 * table must follow the enumerators' order.
 */
#include "CharacterMixer/MixerPartType.h"

#include <iterator>

namespace Marlow::CharacterMixer {

std::string MixerPartTypeName(MixerPartType type) {
    using Names = Engine::EnumNames<MixerPartType>;
    const auto value = static_cast<std::int32_t>(type);
    if (value >= 0 && value < static_cast<std::int32_t>(std::size(Names::names)))
        return std::string(Names::names[static_cast<std::size_t>(value)]);
    return std::to_string(value);
}

}  // namespace Marlow::CharacterMixer
