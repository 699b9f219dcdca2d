/*
 * Reads a runner level from JSON and refuses values the course could not be built from, naming the
 * field at fault.
 */
#include "Game/Runner/RunnerLevel.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "Game/Runner/RunnerCourse.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/TypeRegistry.h"

namespace {

void CheckPlaces(const Engine::JsonReader& json, const char* field, const std::vector<glm::vec2>& places, int length) {
    const float half = RunnerCourse::PathWidth * 0.5f;
    // The middle of the last piece, where the finish line stands: a length of 8 gives 4 * 7 = 28,
    // and a length of 1 gives 0.
    const float end = RunnerCourse::TileSize * static_cast<float>(length - 1);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const glm::vec2 p = places[i];
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= half && p.y >= 0.0f && p.y <= end) continue;
        json.Field(field).Element(i).FailWith(fmt::format(
            "is off the path: across must be from {0} to {1} and along from 0 to {2} (the finish)", -half, half, end));
    }
}

}  // namespace

void RunnerLevel::Read(const Engine::JsonReader& json) {
    Level::Read(json);
    json.Get("PathLength", PathLength);
    // Checked before the places, because their furthest allowed distance is worked out from this
    // length.
    if (PathLength < 1 || PathLength > MaxPathLength)
        json.Field("PathLength").FailWith("must be from 1 to " + std::to_string(MaxPathLength));
    json.Get("Hazards", Hazards);
    json.Get("PowerUps", PowerUps);
    // The limit holds for both lists together; the error names the longer one, or PowerUps when
    // they are equal.
    if (Hazards.size() + PowerUps.size() > static_cast<std::size_t>(MaxObjects))
        json.Field(Hazards.size() > PowerUps.size() ? "Hazards" : "PowerUps")
            .FailWith("makes more than " + std::to_string(MaxObjects) + " hazards and power-ups together");
    CheckPlaces(json, "Hazards", Hazards, PathLength);
    CheckPlaces(json, "PowerUps", PowerUps, PathLength);
}

// Registered under the base type Level, so the file's "type" can select it where a Level is asked
// for.
void RegisterRunnerLevelType() { Engine::TypeRegistry::Register<RunnerLevel, Marlow::Trellis::Levels::Level>("RunnerLevel"); }
