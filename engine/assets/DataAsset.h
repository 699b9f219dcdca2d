#pragma once
// DataAsset: base of every asset read from a JSON file under <content>/Resources.
//
//   class LevelFlowSettings : public Engine::DataAsset {
//   public:
//       float PhaseDelay = 0.5f;
//       void Read(const Engine::JsonReader& json) override { json.Get("PhaseDelay", PhaseDelay); }
//   };
//
// The file names its class: {"type": "LevelFlowSettings", "PhaseDelay": 0.25}. A missing field keeps its
// default; a wrongly typed one throws AssetFormatError. The asset database owns every loaded asset.
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class JsonReader;

class DataAsset : public Object {
public:
    DataAsset() = default;
    ~DataAsset() override = default;

    // Reads this asset's fields from its file; called once, right after construction.
    virtual void Read(const JsonReader& json) {}

    // The path it was loaded by ("Data/Levels/Day1/Level1"); empty for an asset made in code.
    const std::string& AssetPath() const { return assetPath; }

private:
    friend class AssetDatabase;
    std::string assetPath;
};

}  // namespace Engine
