/*
 * Works out the HUD's anchors from the current screen size on each Apply. Each property it sets
 * has a value for both shapes, so a change of shape leaves nothing behind from the other layout.
 */
#include "Game/UI/ScreenShapeLayout.h"

#include "engine/render/Screen.h"
#include "Game/Cameras/CameraLayout.h"

// A square screen counts as portrait.
bool ScreenShapeLayout::IsLandscape() { return Engine::Screen::width() > Engine::Screen::height(); }

void ScreenShapeLayout::Apply() {
    const bool landscape = IsLandscape();
    if (Engine::RectTransform* bar = TopBar.Get()) bar->anchorMax.x = landscape ? CameraLayout::GirlShareWide : 1.0f;
    // If the girl's share were 0.4, the board would span 0.4 to 1 and the anchor would be (1 +
    // 0.4) * 0.5 = 0.7.
    if (Engine::RectTransform* panel = TallyPanel.Get()) {
        // Landscape: the middle of the board's part of the screen.
        const glm::vec2 anchor = landscape ? glm::vec2((1.0f + CameraLayout::GirlShareWide) * 0.5f, 0.5f)
                                           : glm::vec2(0.5f, 0.5f);
        panel->anchorMin = anchor;
        panel->anchorMax = anchor;
        panel->pivot = {0.5f, 0.5f};
        panel->anchoredPosition = landscape ? glm::vec2(0.0f) : PortraitPanelOffset;
    }
    if (Engine::UI::GridLayoutGroup* grid = DebugLevelGrid.Get())
        grid->constraintCount = landscape ? LandscapeDebugColumns : PortraitDebugColumns;
}

void ScreenShapeLayout::Start() { Apply(); }
void ScreenShapeLayout::LateUpdate() { Apply(); }
