#pragma once
// The "Paint" scene (gleam --scene Paint): the scratch-and-paint tools with real input.
//   Scratch Card   a foil over a picture: dragging the brush over it scratches the foil off and pops up
//                  the stars hidden under it
//   Paint Card     a flower to colour in: the brush paints inside the flower only, in the swatch colour
// CHECKPOINT keeps both cards as they are, RESTORE goes back to the last checkpoint, RESET starts over.
#include "engine/core/Scene.h"

inline constexpr const char* PaintSceneName = "Paint";
inline constexpr const char* ScratchCardName = "Scratch Card";
inline constexpr const char* PaintCardName = "Paint Card";

void BuildPaintScene(Engine::Scene& scene);
