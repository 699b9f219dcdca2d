#pragma once
// AnimationSequenceData: a sequence as content describes it:
//   {"type": "AnimationSequenceData", "PlayOnStart": true, "Loop": true, "AnimationParts": [
//      {"type": "AnimationAddMovement", "Target": "Hand", "Movement": [0, 40, 0], "Duration": 0.4,
//       "Ease": "InOutSine", "PlayReverse": true},
//      {"type": "AnimationWait", "Duration": 0.2}]}
// Parts carry their own targets, so every sequence that applies the data gets parts of its own.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Plinth/SimpleAnimations/IAnimationPart.h"
#include "engine/assets/DataAsset.h"

namespace Marlow::Plinth::SimpleAnimations {

class AnimationSequenceData : public Engine::DataAsset {
public:
    bool PlayOnStart = false;
    bool Loop = false;

    // Reads the whole list once, so a fault in it is reported when the file loads.
    void Read(const Engine::JsonReader& json) override;
    std::vector<std::shared_ptr<IAnimationPart>> MakeParts() const;

private:
    nlohmann::json parts = nlohmann::json::array();
    std::string file;
    std::string pointer;
};

// Registers the part types and the data class by name; called once at start-up.
void RegisterAnimationParts();

}  // namespace Marlow::Plinth::SimpleAnimations
