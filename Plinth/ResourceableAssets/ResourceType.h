#pragma once
// ResourceType: what a resourceable address stands for.
#include <string_view>

#include "engine/assets/EnumNames.h"

namespace Marlow::Plinth::ResourceableAssets {

enum class ResourceType {
    Asset = 0,     // a data asset
    Template = 1,  // an entity template
};

}  // namespace Marlow::Plinth::ResourceableAssets

template <>
struct Engine::EnumNames<Marlow::Plinth::ResourceableAssets::ResourceType> {
    static constexpr std::string_view names[] = {"Asset", "Template"};
};
