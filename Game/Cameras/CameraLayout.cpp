/*
 * The screen is split between a board camera and a girl camera, and each has three framings, held
 * by virtual cameras, that must fit its part. Apply runs from LateUpdate: it recomputes the board
 * framings when the current level changes, then sets both viewports and the size and position of
 * all six virtual cameras from the present screen size. Framings are kept as a centre and half
 * extents in world units, so a change of screen shape needs only the last step.
 */
#include "Game/Cameras/CameraLayout.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "Game/LevelController/GleamLevelController.h"
#include "Game/Levels/GleamLevel.h"
#include "Game/Tiles/TilesController.h"
#include "Game/Tiles/TilesSettings.h"

namespace {

// Room kept around what a framing must show, in world units.
constexpr float Margin = 0.35f;
// How the zoomed and tally framings differ from the default one.
constexpr float ZoomedScale = 0.9f;
constexpr float TallyScale = 1.2f;

}  // namespace

// Viewports are fractions of the screen. A wide screen puts the girl on the left and the board on
// the right; a square or tall one puts the board below the girl. GirlViewport must test the aspect
// in the same way, or the two parts would overlap or leave a gap.
Engine::Rect CameraLayout::BoardViewport(float screenAspect) {
    if (screenAspect > 1.0f) return {GirlShareWide, 0.0f, 1.0f - GirlShareWide, 1.0f};
    return {0.0f, 0.0f, 1.0f, BoardShare};
}

Engine::Rect CameraLayout::GirlViewport(float screenAspect) {
    if (screenAspect > 1.0f) return {0.0f, 0.0f, GirlShareWide, 1.0f};
    return {0.0f, BoardShare, 1.0f, 1.0f - BoardShare};
}

// An orthographic size is half the visible height, and half the visible width is that size times
// the aspect. For half extents 3 by 4, an aspect of 0.5 needs max(4, 3 / 0.5) = 6, while an aspect
// of 1 needs only 4.
float CameraLayout::FitSize(glm::vec2 halfExtents, float viewportAspect) {
    if (viewportAspect <= 0.0f) return halfExtents.y;
    return std::max(halfExtents.y, halfExtents.x / viewportAspect);
}

// Works in the board's own space, from the tray's lower edge to above the top row. With 5 columns,
// 6 rows, spacings 1.1 and 1 and a tray at y -2 of half height 0.5, top is 6.1 and bottom -2.5,
// giving a centre at 1.8 and a half height of 4.65. The half width is 3.1, unless the tray is
// wider than the columns.
CameraLayout::Framing CameraLayout::DefaultBoardFraming(int columns, int rows, float columnSpacing, float tileSpacing,
                                                       glm::vec2 trayCenter, glm::vec2 trayHalfExtents) {
    // An empty grid is framed as a single tile rather than with a negative top.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    // Tiles stand from y 0 up; a tile is about one spacing tall, and a tapped tile jumps above its stack.
    const float top = (static_cast<float>(rows) - 0.5f) * tileSpacing + 0.6f;
    const float bottom = trayCenter.y - trayHalfExtents.y;
    const float halfWidth = std::max(static_cast<float>(columns) * columnSpacing * 0.5f, trayHalfExtents.x) + Margin;
    const float halfHeight = (top - bottom) * 0.5f + Margin;
    Framing framing;
    framing.center = {0.0f, (top + bottom) * 0.5f};
    framing.halfExtents = {halfWidth, halfHeight};
    return framing;
}

// Pixels per world unit: a viewport 800 pixels tall with a size of 5 shows 10 units, so one unit
// takes 80 pixels. Screen sides below 1 are raised to 1 to keep the divisions defined.
float CameraLayout::BoardUnitOnScreen(glm::vec2 halfExtents, glm::ivec2 screen) {
    const float width = static_cast<float>(std::max(screen.x, 1));
    const float height = static_cast<float>(std::max(screen.y, 1));
    const Engine::Rect viewport = BoardViewport(width / height);
    const float viewportHeight = viewport.height * height;
    const float size = FitSize(halfExtents, (viewport.width * width) / std::max(viewportHeight, 1.0f));
    return size > 0.0f ? viewportHeight / (2.0f * size) : 0.0f;
}

void CameraLayout::FrameBoard(int columns, int rows) {
    float columnSpacing = 1.1f;
    float tileSpacing = 1.0f;
    // The spacings above serve only when there is no board or it has no settings.
    if (TilesController* tiles = board.Get(); tiles && tiles->tilesSettings) {
        columnSpacing = tiles->tilesSettings->DistanceBetweenColumns();
        tileSpacing = tiles->tilesSettings->DistanceBetweenTiles();
    }
    // Clamped here as well as in DefaultBoardFraming, because the mat below is measured from the
    // same counts.
    columns = std::max(columns, 1);
    rows = std::max(rows, 1);
    const Framing framing = DefaultBoardFraming(columns, rows, columnSpacing, tileSpacing, trayCenter, trayHalfExtents);
    const float halfWidth = framing.halfExtents.x;
    const float halfHeight = framing.halfExtents.y;
    glm::vec2 origin(0.0f);
    if (TilesController* tiles = board.Get()) origin = glm::vec2(tiles->GetTransform()->position());
    const glm::vec2 center = origin + framing.center;

    if (Engine::SpriteRenderer* mat = boardMat.Get()) {
        // Tiles are about one spacing wide and tall, centred on their column and row.
        const float matHalfWidth = (static_cast<float>(columns - 1) * columnSpacing + tileSpacing) * 0.5f + MatPadding;
        // Row 0 is centred on y 0, so the mat starts half a tile below it; 6 rows at spacing 1
        // span -0.5 to 5.5 before padding.
        const float matBottom = -0.5f * tileSpacing - MatPadding;
        const float matTop = (static_cast<float>(rows) - 0.5f) * tileSpacing + MatPadding;
        mat->drawMode = Engine::SpriteRenderer::DrawMode::Sliced;
        mat->slicedSize = {2.0f * matHalfWidth, matTop - matBottom};
        Engine::Transform* t = mat->GetTransform();
        t->localPosition = {0.0f, (matTop + matBottom) * 0.5f, t->localPosition.z};
        // Unit scale leaves slicedSize alone to set the mat's size; a leftover scale would
        // multiply it.
        t->localScale = glm::vec3(1.0f);
    }

    boardFramings[0].center = center;
    boardFramings[0].halfExtents = {halfWidth, halfHeight};
    // Zoomed: a little closer, leaning towards the tray where the match happened.
    boardFramings[1].center = center + glm::vec2(0.0f, -(1.0f - ZoomedScale) * halfHeight);
    // The centre drops by a tenth of the half height and the half height shrinks by the same
    // tenth, so the framing's bottom edge stays put and the cut comes off the top.
    boardFramings[1].halfExtents = glm::vec2(halfWidth, halfHeight) * ZoomedScale;
    // Tally: stepped back, the board low in the picture under the tally panel.
    boardFramings[2].center = center + glm::vec2(0.0f, (TallyScale - 1.0f) * halfHeight);
    // The same holds in reverse: the centre rises by 0.2 and the half height grows by 0.2, so the
    // bottom edge stays and the added room is all above.
    boardFramings[2].halfExtents = glm::vec2(halfWidth, halfHeight) * TallyScale;
}

// Measured in pixels down from the viewport's top: with the top at 2000 and the bar's lower edge
// at 1850, 150 are covered. A missing or hidden bar covers nothing.
float CameraLayout::GirlViewportCovered() const {
    Engine::RectTransform* bar = hudTopBar.Get();
    if (!bar || !bar->GetEntity()->activeInHierarchy()) return 0.0f;
    const float width = static_cast<float>(std::max(Engine::Screen::width(), 1));
    const float height = static_cast<float>(std::max(Engine::Screen::height(), 1));
    const Engine::Rect viewport = GirlViewport(width / height);
    const float top = (viewport.y + viewport.height) * height, span = viewport.height * height;
    // UI transforms are in screen pixels once laid out; the bar's lowest corner is its bottom edge.
    const Engine::Rect local = bar->rect();
    const float bottom = std::min(bar->TransformPoint({local.x, local.y, 0.0f}).y,
                                  bar->TransformPoint({local.x + local.width, local.y + local.height, 0.0f}).y);
    // A bar ending above the viewport gives 0, and a very deep one at most half of it, so the girl
    // keeps at least the other half.
    return std::clamp(top - bottom, 0.0f, span * 0.5f);
}

void CameraLayout::ApplyFraming(const Framing& framing, float viewportAspect, float z, float covered) {
    Engine::VirtualCamera* camera = framing.camera.Get();
    if (!camera) return;
    // The framing fills the free part (1 - covered of the height), centred in it: lower by covered / 2.
    const float free = 1.0f - std::clamp(covered, 0.0f, 0.9f);
    // With 0.2 covered, a half height of 4 becomes 5, so the view is 10 units tall with 8 of them
    // free. The lift of 1 makes it run from 4 below the framing's centre to 6 above, which leaves
    // the covered 2 at the top.
    const float size = FitSize({framing.halfExtents.x, framing.halfExtents.y / free}, viewportAspect);
    const float lift = size * covered;  // the viewport is 2 * size tall; its centre sits covered / 2 above the free part's
    camera->orthographicSize = size;
    camera->GetTransform()->localPosition = {framing.center.x, framing.center.y + lift, z};
}

void CameraLayout::Apply() {
    if (GleamLevelController* controller = GleamLevelController::Instance()) {
        GleamLevel* level = controller->CurrentLevel();
        // Remembering the framed level limits FrameBoard to one run per level; the steps below it
        // run on each call.
        if (level && level != framedLevel.Get()) {
            framedLevel.Reset(level);
            const glm::ivec2 grid = level->TilesData.GridSize();
            FrameBoard(grid.x, grid.y);
        }
    }
    const float width = static_cast<float>(std::max(Engine::Screen::width(), 1));
    const float height = static_cast<float>(std::max(Engine::Screen::height(), 1));
    const float aspect = width / height;
    auto place = [&](const Engine::Ref<Engine::Camera>& camera, const Engine::Rect& viewport,
                     const std::array<Framing, 3>& framings, float coveredPixels) {
        Engine::Camera* real = camera.Get();
        if (!real) return;
        real->rect = viewport;
        const float viewportAspect = (viewport.width * width) / std::max(viewport.height * height, 1.0f);
        const float covered = coveredPixels / std::max(viewport.height * height, 1.0f);
        // The virtual cameras take over the real camera's depth, so framing moves them only
        // sideways and up or down.
        const float z = real->GetTransform()->position().z;
        for (const Framing& framing : framings) ApplyFraming(framing, viewportAspect, z, covered);
    };
    place(boardCamera, BoardViewport(aspect), boardFramings, 0.0f);
    place(girlCamera, GirlViewport(aspect), girlFramings, GirlViewportCovered());
}

void CameraLayout::LateUpdate() { Apply(); }
