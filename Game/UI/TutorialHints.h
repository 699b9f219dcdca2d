#pragma once
// The game's gesture hints: a TutorialManager with its eight hands (tap, swipe down and up, pinch, sine,
// infinity, sideways swipe, point), each a canvas of its own drawn above the HUD that lets every tap
// through. A hint's "Anchor" child is the point it shows the gesture at (canvas units from the middle of
// the screen); its hand, ripple and dots are animated around it by animation/tutorial/<Gesture>.
#include <string>

#include "Trellis/UI/Tutorial/TutorialManager.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

inline constexpr int TutorialSortingOrder = 40;

// Builds the manager under `parent` (a UI entity that fills the screen's safe part).
Marlow::Trellis::UI::TutorialManager* BuildTutorialHints(Engine::Transform* parent);

// The hint's anchor: the point the gesture is shown at.
Engine::RectTransform* TutorialAnchor(Marlow::Trellis::UI::Tutorial& tutorial);
// Puts the hint's anchor over a point of the screen (pixels, origin bottom left).
void PlaceTutorialAt(Marlow::Trellis::UI::Tutorial& tutorial, glm::vec2 screen);
