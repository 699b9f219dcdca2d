#pragma once
// MultitouchSettings: whether the game may use multitouch at all, and whether it is on by default.
// Loaded from "MultitouchSettings".
#include <array>
#include <string_view>
#include <utility>

#include "engine/assets/JsonReader.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth::Multitouch {

class MultitouchSettings : public SettingsAsset<MultitouchSettings> {
public:
    // The two choices as a settings editor offers them for both flags.
    static constexpr std::array<std::pair<std::string_view, bool>, 2> valueMultitouchOptions{{{"On", true}, {"Off", false}}};

    bool SupportMultitouch() const { return supportMultitouch; }
    bool IsDefaultMultitouchEnabled() const { return isDefaultMultitouchEnabled; }

    bool supportMultitouch = false;
    bool isDefaultMultitouchEnabled = false;

    void Read(const Engine::JsonReader& json) override {
        json.Get("supportMultitouch", supportMultitouch);
        json.Get("isDefaultMultitouchEnabled", isDefaultMultitouchEnabled);
    }
};

}  // namespace Marlow::Plinth::Multitouch
