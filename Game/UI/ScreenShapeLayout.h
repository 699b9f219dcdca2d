#pragma once
// ScreenShapeLayout: places the HUD's top bar and the tally panel for the shape of the screen, beside
// the cameras' viewports (CameraLayout).
//
// Portrait: the top bar spans the screen's width over the girl's picture, and the tally panel stands a
// little below the screen's middle, over the board. Landscape: the girl's picture is the left part of
// the screen and the board's fills the whole height of the right part, so the top bar spans only the
// girl's part (the label, the phase strip and the settings buttons never cover tiles) and the tally
// panel is centred over the board, whole on screen with its next-level button. The debug level menu's
// grid takes more columns on a landscape screen, so every entry stays on screen.
//
// Done once before the first frame and again every frame, so a resized window follows.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/GridLayoutGroup.h"

class ScreenShapeLayout : public Engine::Component {
public:
    // Stretched across the top of the safe area; its children hang from it.
    Engine::Ref<Engine::RectTransform> TopBar;
    // Anchored at one point of its full-screen canvas.
    Engine::Ref<Engine::RectTransform> TallyPanel;
    // The panel's offset from the screen's middle on a portrait screen, in canvas units.
    glm::vec2 PortraitPanelOffset{0.0f, -330.0f};
    // The debug level menu's grid and its column counts; none in a scene without the menu.
    Engine::Ref<Engine::UI::GridLayoutGroup> DebugLevelGrid;
    int PortraitDebugColumns = 4;
    int LandscapeDebugColumns = 7;

    static bool IsLandscape();
    void Apply();

protected:
    void Start() override;
    void LateUpdate() override;
};
