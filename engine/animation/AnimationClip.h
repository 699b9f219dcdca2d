#pragma once
// AnimationClip: keyframed tracks and events over a span of time; a JSON file with the ".anim" extension
// under content/animation, loaded with Resources::Load<AnimationClip>("animation/Girl/Wax.anim").
//
//   {
//     "length": 1.2,                                   // optional: else the last key or event time
//     "tracks": [
//       {"path": "Hand", "property": "localPosition",
//        "keys": [{"time": 0, "value": [0, 0, 0], "ease": "OutQuad"}, {"time": 0.5, "value": [0, 1, 0]}]},
//       {"path": "Hand/Brush", "property": "active", "keys": [{"time": 0, "value": true}]},
//       {"path": "", "property": "color.a", "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1}]},
//       {"path": "Icon", "property": "sprite", "keys": [{"time": 0, "value": "art/ui/Star.svg"}]}
//     ],
//     "events": [{"time": 0.4, "function": "PlaySound", "asset": "Data/SFX/Brush"},
//                {"time": 1.2, "function": "AnimationEnded"}]
//   }
//
// An event's argument is one of "string", "int", "float" or "asset" (a path), or none. Eases are named
// as in AnimationEase (default Linear). Anything else in the file is an AssetFormatError naming the file
// and the field.
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimationTrack.h"
#include "engine/assets/DataAsset.h"

namespace Engine {

class AnimationClip : public DataAsset {
public:
    float length = 0;                    // seconds
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time

    void Read(const JsonReader& json) override;
};

}  // namespace Engine
