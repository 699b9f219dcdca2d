/*
 * Turns window points into screen pixels: scales first, then flips y against the screen's height.
 */
#include "engine/render/PlatformEvents.h"

#include "engine/render/Screen.h"

namespace Engine {

glm::vec2 PlatformEvents::WindowToScreenPoint(glm::vec2 p) const {
    glm::vec2 pixels = p * pixelsPerPoint;
    return {pixels.x, static_cast<float>(Screen::height()) - pixels.y};
}

}  // namespace Engine
