#pragma once
// RenderFrame: one frame ready to draw: camera clears, textured triangles and text runs, in order.
// Built by FrameBuilder from the world and the UI draw list; a backend draws it at once (it points at
// textures and strings that live only while the world stays as it is).
//
// Positions here are target pixels with the origin at the top left, y down (as the window's).
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"
#include "engine/render/UIDrawList.h"

namespace Engine {

class Texture;

struct DrawVertex {
    glm::vec2 position;
    std::uint8_t r, g, b, a;
    glm::vec2 uv;  // v down, as textures are stored
};

// Which pixels of a texture: as drawn, grey, or white keeping the alpha (for additive shine).
enum class TextureVariant : std::uint8_t { Normal, Grayscale, White };
enum class DrawBlend : std::uint8_t { Alpha, Additive };

struct DrawCommand {
    enum Kind : std::uint8_t { Clear, Geometry, Text } kind = Geometry;
    // Clear: fills clip with color. Geometry and text are cut to clip when clipped.
    Rect clip;  // top-left origin pixels
    bool clipped = false;
    Color color{1, 1, 1, 1};
    // Geometry.
    const Texture* texture = nullptr;
    TextureVariant variant = TextureVariant::Normal;
    DrawBlend blend = DrawBlend::Alpha;
    int firstIndex = 0;
    int indexCount = 0;
    // The size in pixels at which the whole texture would be drawn (vector art is rasterised near it).
    glm::vec2 drawnTextureSize{0.0f};
    // Text: the run, placed within rect (top-left origin pixels).
    std::string_view text;
    Rect rect;
    float fontSize = 0.0f;
    bool bold = false;
    bool wrap = false;
    UITextAlign align = UITextAlign::Center;
    UITextVerticalAlign verticalAlign = UITextVerticalAlign::Middle;
};

struct RenderFrame {
    int width = 0;
    int height = 0;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawCommand> commands;

    // Counts of the last build.
    int drawCalls = 0;      // geometry and text commands
    int spritesDrawn = 0;   // world renderers that reached the frame, over every camera
    int uiItems = 0;

    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
        drawCalls = spritesDrawn = uiItems = 0;
    }
};

}  // namespace Engine
