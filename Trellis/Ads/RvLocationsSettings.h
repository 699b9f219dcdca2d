#pragma once
// RvLocationsSettings: the names of the game's rewarded-video places, for authoring; nothing at run time
// reads it. Loaded from Resources/RvLocationsSettings.json.
#include <string>
#include <vector>

#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::Ads {

class RvLocationsSettings : public Plinth::SettingsAsset<RvLocationsSettings> {
public:
    std::vector<std::string> locations;

    // A copy: callers cannot change the asset through it.
    std::vector<std::string> Locations() const { return locations; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Ads
