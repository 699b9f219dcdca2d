#pragma once
// AssetsBlackboardSettings: the data assets put on the blackboard at every level set-up, each under
// its own runtime type, in list order (a later asset of the same type replaces an earlier one).
//
// Resources/AssetsBlackboardSettings.json:
//   {"type": "AssetsBlackboardSettings", "dataAssets": ["TilesSettings", "Data/Girls/Lena"]}
// Each listed asset's class must be registered with Engine::TypeRegistry so it loads as a DataAsset.
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"
#include "Plinth/BB/Blackboard.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth::BB {

class AssetsBlackboardSettings : public SettingsAsset<AssetsBlackboardSettings> {
public:
    std::vector<Engine::Ref<Engine::DataAsset>> dataAssets;

    void Read(const Engine::JsonReader& json) override;
    void CopyToBlackboard(Blackboard& blackboard) const;
};

}  // namespace Marlow::Plinth::BB
