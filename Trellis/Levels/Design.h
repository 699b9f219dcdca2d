#pragma once
// Design: a drawing for the scratch-and-paint module. The game itself never reads one.
#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Ref.h"

namespace Marlow::Trellis::Levels {

class Design : public Engine::DataAsset {
public:
    static constexpr const char* Location = "Data/Levels/Designs";

    std::string StartTexture;           // path of the starting picture
    std::string Model;                  // path of the module's design model
    std::vector<std::string> Paints;    // paths of the module's paint records

    void Read(const Engine::JsonReader& json) override;
};

}  // namespace Marlow::Trellis::Levels
