#pragma once
// DayProgressIconSettings: the sprites and advance animation of the icon day progress widget.
// Loaded from Resources/DayProgressIconSettings.json.
#include <vector>

#include "Plinth/SettingsAsset.h"
#include "Trellis/UI/DayProgress/DayProgressIconOverrideStrategy.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Marlow::Trellis::UI {

class DayProgressIconSettings : public Plinth::SettingsAsset<DayProgressIconSettings> {
public:
    Engine::Ref<Engine::Sprite> emptyLevelSprite;
    Engine::Ref<Engine::Sprite> completedLevelSprite;
    float iconAnimationScale = 1.35f;
    float iconAnimationDuration = 0.3f;
    std::vector<DayProgressIconOverrideStrategy> iconOverrides;

    // A copy on every read.
    std::vector<DayProgressIconOverrideStrategy> IconOverrides() const { return iconOverrides; }

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::UI
