/*
 * Holds the authored level series and a set of feature switches that are off by default, and hands
 * them out through const getters. An override set at run time is kept beside the authored series,
 * so GetLevelSeries can choose between them without changing what Read loaded.
 */
#pragma once
// LevelFlowSettings: which series is played, and whether the level flow reports analytics.
#include "Plinth/SettingsAsset.h"
#include "Trellis/Levels/LevelSeries.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class LevelFlowSettings : public Plinth::SettingsAsset<LevelFlowSettings> {
public:
    static constexpr const char* TitleGroupLevelSettings = "Level Settings";
    static constexpr const char* BoxGroupAdditionaLevelFeatures = "Additional Level Features";

    Engine::Ref<LevelSeries> levelSeries;
    bool useScenes = false;
    bool useLevelRewards = false;
    bool useSpecialLevels = false;
    bool useDesigns = false;
    bool sendAnalyticsEvents = false;

    // The override while it is alive, else the authored series.
    LevelSeries* GetLevelSeries() const { return overridenLevelSeries ? overridenLevelSeries.Get() : levelSeries.Get(); }
    bool UseScenes() const { return useScenes; }
    bool UseLevelRewards() const { return useLevelRewards; }
    bool UseSpecialLevels() const { return useSpecialLevels; }
    bool UseDesigns() const { return useDesigns; }
    bool SendAnalyticsEvents() const { return sendAnalyticsEvents; }
    void OverrideLevelSeries(LevelSeries* series) { overridenLevelSeries.Reset(series); }

    void Read(const Engine::JsonReader& json) override;

private:
    // Read has no key for this field, so an override set earlier still wins over a series that is
    // read later.
    Engine::Ref<LevelSeries> overridenLevelSeries;
};

}  // namespace Marlow::Trellis::Levels
