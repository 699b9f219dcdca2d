#pragma once
// UIDrawList: what the UI draws this frame, in drawing order (later items on top). The UI library fills
// it through a source registered with RenderService::AddUISource; the frame builder draws it over every
// camera's picture. Render never depends on the UI library: this list is the whole contract.
//
// Positions are screen pixels, origin bottom left, y up (as Screen and RectTransform use).
// Pointers and string views must stay valid until the frame is built (the same render hook).
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/core/RectTransform.h"

namespace Engine {

class Texture;

// How much of an image shows (Image's filled mode).
enum class UIFill { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Horizontal: 0 from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
// Radial90 turns about a corner: 0 bottom left, 1 top left, 2 top right, 3 bottom right.
// Radial180 turns about an edge's middle: 0 bottom, 1 left, 2 top, 3 right.
// Radial360 turns about the centre, starting at an edge's middle: 0 bottom, 1 right, 2 top, 3 left.
// Radial fills sweep clockwise or not.

// Effects a UI element can switch on (the buttons' disabled grey and shine).
struct UIEffects {
    float grayscale = 0.0f;       // 0 as drawn .. 1 fully grey
    bool shiny = false;
    float shinyLocation = 0.0f;   // 0..1: where the band's centre is across the element
    float shinyWidth = 0.25f;     // of the element's width
    float shinyRotation = 20.0f;  // degrees the band leans from upright
    float shinyBrightness = 0.6f;
    Color shinyColor{1, 1, 1, 1};
};

struct UIQuad {
    glm::vec2 corners[4];        // bottom left, top left, top right, bottom right
    const Texture* texture = nullptr;  // null: plain colour
    Rect uv{0, 0, 1, 1};         // part of the texture, v up
    Color color{1, 1, 1, 1};
    float alpha = 1.0f;          // the canvas groups' alpha, multiplied into color
    UIFill fill = UIFill::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    UIEffects effects;
    bool clipped = false;
    Rect clipRect;               // screen pixels, when clipped
    glm::vec2 clipSoftness{0.0f};  // pixels inside the clip's edges over which the quad fades out

    // An axis-aligned rectangle.
    static UIQuad FromRect(const Rect& r) {
        UIQuad q;
        q.corners[0] = {r.x, r.y};
        q.corners[1] = {r.x, r.y + r.height};
        q.corners[2] = {r.x + r.width, r.y + r.height};
        q.corners[3] = {r.x + r.width, r.y};
        return q;
    }
};

enum class UITextAlign { Left, Center, Right };
enum class UITextVerticalAlign { Top, Middle, Bottom };

struct UIText {
    std::string_view text;  // UTF-8
    Rect rect;              // the label's box
    float fontSize = 24.0f; // pixels
    bool bold = false;
    Color color{0, 0, 0, 1};
    float alpha = 1.0f;
    UITextAlign align = UITextAlign::Center;
    UITextVerticalAlign verticalAlign = UITextVerticalAlign::Middle;
    bool wrap = false;      // wrap at the box's width
    float grayscale = 0.0f;  // 0 as drawn .. 1 fully grey
    bool clipped = false;
    Rect clipRect;
};

class UIDrawList {
public:
    void AddQuad(const UIQuad& quad) { items.push_back({Item::Quad, quads.size()}), quads.push_back(quad); }
    void AddText(const UIText& text) { items.push_back({Item::Text, texts.size()}), texts.push_back(text); }
    void Clear() {
        items.clear();
        quads.clear();
        texts.clear();
    }

    struct Item {
        enum Kind { Quad, Text } kind;
        std::size_t index;
    };
    const std::vector<Item>& Items() const { return items; }
    const UIQuad& QuadAt(std::size_t i) const { return quads[i]; }
    const UIText& TextAt(std::size_t i) const { return texts[i]; }
    std::size_t size() const { return items.size(); }

private:
    std::vector<Item> items;
    std::vector<UIQuad> quads;
    std::vector<UIText> texts;
};

}  // namespace Engine
