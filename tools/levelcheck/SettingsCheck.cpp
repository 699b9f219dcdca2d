/*
 * Tests a fixed table of settings classes against their JSON files in a content folder and
 * collects the faults. Each file is first read as text; a class linked into the checker is then
 * loaded through its own GlobalInstance, while for the others the text is parsed here and its
 * "type" compared. Errors the engine logs during a failed load become the fault messages. Faults
 * come out in table order, with those of one file side by side.
 */
#include "tools/levelcheck/SettingsCheck.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "Game/Tiles/HapticSettings.h"
#include "Game/Tiles/SoundsSettings.h"
#include "Game/Tiles/TilesSettings.h"
#include "Plinth/BB/AssetsBlackboardSettings.h"
#include "Plinth/Haptics/HapticsSettings.h"
#include "Plinth/Multitouch/MultitouchSettings.h"
#include "Plinth/Music/MusicSettings.h"
#include "Plinth/SFX/SFXSettings.h"
#include "Plinth/UI/Buttons/ButtonSettings.h"
#include "Trellis/Inventory/InventorySettings.h"
#include "tools/levelcheck/ReadContentFile.h"

namespace {

// Gives each class the same plain function type, so that the table can hold a pointer to its load.
template <typename T>
bool LoadsAs() {
    return T::GlobalInstance() != nullptr;
}

struct SettingsAssetUse {
    const char* name;
    bool (*load)();  // null: the class is not linked into the checker
};

// The settings the game's shipped code reads, by the classes' short names. LevelFlowSettings is not
// here: ContentChecker reads it first, for the series, and loads it whole once every level loads.
const SettingsAssetUse ShippedSettings[] = {
    {"AssetsBlackboardSettings", &LoadsAs<Marlow::Plinth::BB::AssetsBlackboardSettings>},
    {"TilesSettings", &LoadsAs<TilesSettings>},
    {"HapticSettings", &LoadsAs<HapticSettings>},
    {"SoundsSettings", &LoadsAs<SoundsSettings>},
    {"FlashEffectSettings", nullptr},
    {"AnimatedCounterSettings", nullptr},
    {"InventorySettings", &LoadsAs<Marlow::Trellis::Inventory::InventorySettings>},
    {"ButtonSettings", &LoadsAs<Marlow::Plinth::UI::ButtonSettings>},
    {"PopupSettings", nullptr},
    {"AutoDisposeMessageSettings", nullptr},
    {"SFXSettings", &LoadsAs<Marlow::Plinth::SFX::SFXSettings>},
    {"MusicSettings", &LoadsAs<Marlow::Plinth::Music::MusicSettings>},
    {"HapticsSettings", &LoadsAs<Marlow::Plinth::Haptics::HapticsSettings>},
    {"MultitouchSettings", &LoadsAs<Marlow::Plinth::Multitouch::MultitouchSettings>},
};

}  // namespace

std::vector<ContentFault> CheckSettingsAssets(const std::filesystem::path& contentRoot) {
    std::vector<ContentFault> faults;
    for (const SettingsAssetUse& use : ShippedSettings) {
        const std::filesystem::path file = contentRoot / "Resources" / (std::string(use.name) + ".json");
        const std::string fileName = file.generic_string();
        std::string text, problem;
        // An unreadable file gets this one fault and no load, so the same cause is not reported
        // twice.
        if (!ReadContentFile(file, text, problem)) {
            faults.push_back({fileName, "", problem + ": the game reads its " + use.name + " from it"});
            continue;
        }
        if (use.load) {
            // Must exist before the load, so that what the load logs can be read afterwards.
            Engine::LogCapture capture;
            if (!use.load()) {
                for (const Engine::LogEntry& entry : capture.Entries())
                    if (entry.level == Engine::LogLevel::Error) faults.push_back({fileName, "", entry.message});
                // The last fault bears this file's name only if the loop above added one, since no
                // name is in the table twice; otherwise a general message keeps the failure from
                // passing unreported.
                if (faults.empty() || faults.back().file != fileName)
                    faults.push_back({fileName, "", std::string("does not load as ") + use.name});
            }
            continue;
        }
        // The false turns off parse exceptions: broken text gives a discarded value, which the
        // next test reports.
        nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object())
            faults.push_back({fileName, "", "is not a JSON object"});
        else if (json.value("type", std::string()) != use.name)
            faults.push_back({fileName, "type", std::string("must name its class \"") + use.name + "\""});
    }
    return faults;
}
