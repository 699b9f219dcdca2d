#pragma once
// SettingsAsset<T>: a SingletonAsset that holds tuning values; every settings class derives from it.
//
//   class LevelFlowSettings : public Marlow::Plinth::SettingsAsset<LevelFlowSettings> {
//   public:
//       float PhaseDelay = 0.5f;
//       void Read(const Engine::JsonReader& json) override { json.Get("PhaseDelay", PhaseDelay); }
//   };
#include "Plinth/SingletonAsset.h"

namespace Marlow::Plinth {

template <typename T>
class SettingsAsset : public SingletonAsset<T> {
protected:
    SettingsAsset() = default;
};

}  // namespace Marlow::Plinth
