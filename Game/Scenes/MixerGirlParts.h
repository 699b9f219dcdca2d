#pragma once
// The mixer scene's girl as part templates: a rig of eighteen bones and flat skinned parts for it (a
// body, a head, hair styles, tops, bottoms and shoes), their meshes made here and coloured by
// materials. Every part carries its own copy of the skeleton, as a mixer part template does.
//
//   Rig     GirlRig / Hips / Spine / Chest / Neck / Head / HairSway, arms off the chest
//           (UpperArm, Forearm, Hand) and legs off the hips (Thigh, Shin, Foot), L and R
//   Hair    two materials each: the hair, then its band, bow or tie
//   Head    five: skin, eyes and brows, lips, cheeks, eye highlights
//   Clothes and shoes   two each: the cloth, then its trim
#include <array>
#include <string>
#include <vector>

inline constexpr const char* MixerGirlRigPath = "Mixer/Girl/GirlRig";
inline constexpr const char* MixerGirlBodyPath = "Mixer/Girl/Body";
inline constexpr const char* MixerGirlHeadPath = "Mixer/Girl/Head";

// The templates of each slot, in the order the scene's buttons go through them.
struct MixerGirlWardrobe {
    std::vector<std::string> hair, tops, bottoms, shoes;
};
const MixerGirlWardrobe& GirlWardrobe();

// Registers the rig and every part with the running application (once; later calls do nothing).
void RegisterMixerGirlParts();
