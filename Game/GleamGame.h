#pragma once
// The game's registration with the engine: asset loaders, templates, scenes and start-up actions.
// The executable, the tools and whole-game tests call RegisterGleam once on a new application.
#include <string>

#include "engine/core/Application.h"

// The scene the game opens.
inline constexpr const char* GleamMainScene = "Main";

void RegisterGleam(Engine::Application& app);
