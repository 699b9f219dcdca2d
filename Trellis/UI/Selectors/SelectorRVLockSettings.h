#pragma once
// SelectorRVLockSettings: how many first items of a selector are free and how often one after them is
// locked behind a video. For authoring: nothing at run time reads it. The names keep their historical
// spelling, which stored files use. Loaded from Resources/SelectorRVLockSettings.json.
#include "Plinth/SettingsAsset.h"

namespace Marlow::Trellis::UI {

class SelectorRVLockSettings : public Plinth::SettingsAsset<SelectorRVLockSettings> {
public:
    int firstXUnlockedIetms = 0;
    int lockEvryXItem = 0;

    int FirstXUnlockedIetms() const { return firstXUnlockedIetms; }
    int LockEvryXItem() const { return lockEvryXItem; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
