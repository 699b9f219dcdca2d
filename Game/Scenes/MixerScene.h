#pragma once
// The "Mixer" scene (gleam --scene Mixer): a girl mixed from parts on one rig, dressed with real clicks.
//   HAIR    the next style; the girl's hair materials (colour and band) come over to it
//   COLOUR  the next hair colour, swapped into the hair's first material
//   LIPS    the next lipstick, swapped into the head's lip material
//   TOP, BOTTOM, SHOES   the next piece in each, with its own materials
//   WAVE, DANCE, JUMP, SPIN   play that animation by trigger; the buttons wait for its end
#include "engine/core/Scene.h"

inline constexpr const char* MixerSceneName = "Mixer";

void BuildMixerScene(Engine::Scene& scene);
