#pragma once
// The game's scenes, registered by name: "Main" (the game), "BoardTest" (a board, its tray and a girl
// played without the level flow), "Toolkit" (the UI toolkit), "Paint" (scratch and paint) and
// "Economy" (the shop and the economy widgets).
#include "engine/core/Application.h"

inline constexpr const char* BoardTestSceneName = "BoardTest";

void RegisterGleamScenes(Engine::Application& app);
