#pragma once
// The "BoardTest" scene: a board camera filming a small board and the three-slot tray below it, played
// by a BoardTestDriver (without the level flow). The girl goes beside it, filmed by a camera of her own.
#include "engine/core/Scene.h"

class BoardTestDriver;

// The board camera films the lower part of the screen, this share of its height.
inline constexpr float BoardTestCameraHeight = 0.58f;

void BuildBoardTestScene(Engine::Scene& scene);
