/*
 * Fills the list of place names from the JSON key "locations".
 */
#include "Trellis/Ads/RvLocationsSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::Ads {

void RvLocationsSettings::Read(const Engine::JsonReader& json) { json.Get("locations", locations); }

}  // namespace Marlow::Trellis::Ads
