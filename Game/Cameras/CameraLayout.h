#pragma once
// CameraLayout: fits the two real cameras and the six virtual cameras to the screen and the level.
//
// Viewports follow the screen's shape: on a portrait screen the girl's camera takes the top and the
// board's the bottom (BoardShare of the height); on a landscape one the girl takes the left and the
// board the right. Each virtual camera frames a rectangle (half extents in world units) and gets the
// orthographic size that shows all of it in its camera's viewport, whatever the aspect.
//
// The board cameras frame the current level's board and the tray below it: when the level controller's
// level changes, their framings are worked out again from the level's grid size.
//
// The board's mat is a sliced picture sized with the board framings: it spans the level's columns and
// rows with a little room around the tiles, whatever the grid's size.
//
// The HUD's top bar lies over the top of the girl's picture (portrait) or of her part of the screen
// (landscape). The girl's framings are fitted into the part of her viewport below the bar, so the level
// label and the phase markers never cover her face at any screen size.
#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/vcam/VirtualCamera.h"

class GleamLevel;
class TilesController;

class CameraLayout : public Engine::Component {
public:
    // What one virtual camera must show: the centre and half extents of a rectangle of the world.
    struct Framing {
        Engine::Ref<Engine::VirtualCamera> camera;
        glm::vec2 center{0.0f};
        glm::vec2 halfExtents{3.0f, 3.0f};
    };

    // Of the height, portrait: enough that a board of six columns and five rows gets tiles 44 points
    // across on a 360 x 640 phone (TapTargets.h).
    static constexpr float BoardShare = 0.59f;
    static constexpr float GirlShareWide = 0.45f;   // of the width, landscape

    Engine::Ref<Engine::Camera> boardCamera;
    Engine::Ref<Engine::Camera> girlCamera;
    Engine::Ref<TilesController> board;
    // Default, zoomed, tally.
    std::array<Framing, 3> boardFramings;
    std::array<Framing, 3> girlFramings;
    // The main scene's tray, in the board's space.
    static constexpr glm::vec2 DefaultTrayCenter{0.0f, -1.95f};
    static constexpr glm::vec2 DefaultTrayHalfExtents{2.0f, 0.75f};
    // The tray's centre in the board's space; the board framings keep it in view.
    glm::vec2 trayCenter = DefaultTrayCenter;
    glm::vec2 trayHalfExtents = DefaultTrayHalfExtents;
    // The mat under the tiles, a child of the board; none in a scene without one.
    Engine::Ref<Engine::SpriteRenderer> boardMat;
    // Room the mat keeps around the tiles, in world units.
    static constexpr float MatPadding = 0.3f;
    // The HUD's top bar, as the UI last laid it out; none leaves the whole viewport to the girl.
    Engine::Ref<Engine::RectTransform> hudTopBar;

    // Viewport rectangles for a screen of this aspect (width over height).
    static Engine::Rect BoardViewport(float screenAspect);
    static Engine::Rect GirlViewport(float screenAspect);
    // The orthographic size that shows halfExtents in a viewport of this aspect.
    static float FitSize(glm::vec2 halfExtents, float viewportAspect);
    // Pixels at the top of the girl's viewport that the HUD's top bar covers (at most half of it).
    float GirlViewportCovered() const;

    // The default framing of a board of this many columns and rows with its tray, in the board's space
    // (no camera): what FrameBoard gives the board's first virtual camera.
    static Framing DefaultBoardFraming(int columns, int rows, float columnSpacing, float tileSpacing,
                                       glm::vec2 trayCenter, glm::vec2 trayHalfExtents);
    // How many screen units (points headless, pixels in a window) one world unit of the board spans
    // when `halfExtents` is framed in the board's viewport of a screen this large.
    static float BoardUnitOnScreen(glm::vec2 halfExtents, glm::ivec2 screen);

    // Frames the board cameras on a board of this many columns and rows.
    void FrameBoard(int columns, int rows);
    // Applies viewports and sizes now (also done every frame).
    void Apply();

protected:
    void LateUpdate() override;

private:
    // covered: the share of the viewport's height hidden at its top; the framing fits below it.
    static void ApplyFraming(const Framing& framing, float viewportAspect, float z, float covered = 0.0f);

    Engine::Ref<GleamLevel> framedLevel;
};
