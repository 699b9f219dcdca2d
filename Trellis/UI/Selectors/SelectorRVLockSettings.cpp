/*
 * Loads two item counts from JSON and refuses negative ones; zero is allowed and is the default
 * for both.
 */
#include "Trellis/UI/Selectors/SelectorRVLockSettings.h"

#include "engine/assets/JsonReader.h"

namespace Marlow::Trellis::UI {

void SelectorRVLockSettings::Read(const Engine::JsonReader& json) {
    json.Get("firstXUnlockedIetms", firstXUnlockedIetms);
    json.Get("lockEvryXItem", lockEvryXItem);
    if (firstXUnlockedIetms < 0 || lockEvryXItem < 0) json.FailWith("the item counts must be 0 or more");
}

}  // namespace Marlow::Trellis::UI
