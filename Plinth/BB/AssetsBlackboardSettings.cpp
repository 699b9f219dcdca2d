#include "Plinth/BB/AssetsBlackboardSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Plinth::BB {

void AssetsBlackboardSettings::Read(const Engine::JsonReader& json) { json.Get("dataAssets", dataAssets); }

void AssetsBlackboardSettings::CopyToBlackboard(Blackboard& blackboard) const {
    // An entry that did not load is null: Add warns about it and goes on.
    for (const auto& asset : dataAssets) blackboard.Add(asset.Get());
}

}  // namespace Marlow::Plinth::BB
