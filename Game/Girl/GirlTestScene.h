#pragma once
// Adds a girl to a test scene: a camera of her own over the top of the screen (above the board camera's
// share, BoardTestCameraHeight), the salon wall behind her and Ava from her template. The girl is placed
// far to the side of the board so that neither camera films the other's things.
#include "engine/core/Scene.h"

class GirlController;

// Returns the girl, or null when her template could not be instantiated (logged).
GirlController* AddGirlToTestScene(Engine::Scene& scene);
