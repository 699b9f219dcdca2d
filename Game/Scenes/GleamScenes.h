#pragma once
// The game's scenes, registered by name: "Main" (the game) and "BoardTest" (a board, its tray and a
// girl played without the level flow).
#include "engine/core/Application.h"

inline constexpr const char* BoardTestSceneName = "BoardTest";

void RegisterGleamScenes(Engine::Application& app);
