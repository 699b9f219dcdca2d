#pragma once
// RunnerLevel: one level of the runner scene, a data asset under "Data/Runner/Levels":
//
//   {"type": "RunnerLevel",
//    "PathLength": 8,                       // path pieces, the last one the finish (1 to MaxPathLength)
//    "Hazards": [[-1, 8], [1.2, 12]],       // (across, along) in world units, on the path
//    "PowerUps": [[0, 15]]}
//
// A length, a place off the path or more than MaxObjects objects fails the file with an AssetFormatError
// naming the field.
#include <vector>

#include <glm/glm.hpp>

#include "Trellis/Levels/Level.h"

class RunnerLevel : public Marlow::Trellis::Levels::Level {
public:
    static constexpr int MaxPathLength = 100;
    // Hazards and power-ups together; a course has room for a few a piece.
    static constexpr int MaxObjects = 4 * MaxPathLength;

    int PathLength = 8;
    std::vector<glm::vec2> Hazards;
    std::vector<glm::vec2> PowerUps;

    void Read(const Engine::JsonReader& json) override;
};

// Makes "RunnerLevel" known to level files.
void RegisterRunnerLevelType();
