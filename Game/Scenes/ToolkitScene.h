#pragma once
// The "Toolkit" scene (gleam --scene Toolkit): the UI toolkit on its own, working with real clicks.
//   Layout   layout groups that lay their children out once and switch off (a grid, a row, a column)
//   Motion   simple animation sequences from content (Data/Toolkit): bob, spin, slide and rock
//   Hints    the eight gesture hints, shown while the tab is open (a repeated visit shows them after
//            their delay, fading in)
// A strip of three tabs at the top switches between them.
#include "engine/core/Scene.h"

inline constexpr const char* ToolkitSceneName = "Toolkit";

void BuildToolkitScene(Engine::Scene& scene);
