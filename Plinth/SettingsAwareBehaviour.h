#pragma once
// SettingsAwareBehaviour<TSettings>: a component that uses the global settings asset unless it is given
// its own (OverrideGlobalSettings with CustomSettings set).
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "Plinth/SettingsAsset.h"

namespace Marlow::Plinth {

template <typename TSettings>
class SettingsAwareBehaviour : public Engine::Component {
public:
    // Where the editor shows these two fields; no run-time effect.
    static constexpr int PropertyOrderSettings = -100;

    bool OverrideGlobalSettings = false;
    Engine::Ref<TSettings> CustomSettings;

    // CustomSettings when overriding and set, else the global asset (null when that is missing).
    TSettings* Settings() const {
        static_assert(std::is_base_of_v<SettingsAsset<TSettings>, TSettings>,
                      "TSettings must derive from SettingsAsset<TSettings>");
        if (OverrideGlobalSettings && CustomSettings) return CustomSettings.Get();
        return TSettings::GlobalInstance();
    }

    // Settings() for code that cannot go on without them; throws an error naming what is missing.
    TSettings& RequireSettings() const {
        if (TSettings* settings = Settings()) return *settings;
        throw Engine::MissingReferenceError("'" + GetName() + "' has no " + Engine::ShortTypeName<TSettings>() +
                                            ": neither custom settings nor the global asset exist.");
    }
};

}  // namespace Marlow::Plinth
