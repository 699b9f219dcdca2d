#pragma once
// UIDrawItem: one UI graphic as the renderer draws it and as pointer events see it, made by the UI
// update (UISystem) in draw order. Everything is in screen pixels (origin bottom left, y up); pointers
// stay valid until the next UI update.
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine::UI {

class Graphic;

struct UIShinyParams {
    bool enabled = false;
    float location = 0.0f;  // 0..1 across the graphic
    float width = 0.25f, rotation = 135.0f, softness = 1.0f, brightness = 1.0f, gloss = 1.0f;
};

struct UIDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Ref<Graphic> graphic;

    glm::vec2 corners[4];      // the graphic's rectangle: bottom left, top left, top right, bottom right
    glm::vec2 drawCorners[4];  // what is drawn (narrowed by preserveAspect)
    Color color{1.0f};         // colour x tint x canvas-group alpha
    int sortingOrder = 0;      // of the canvas it sorts in

    // Images.
    const Sprite* sprite = nullptr;  // null: a plain rectangle of `color`
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    glm::vec4 sliceBorder{0.0f};  // Sliced: left, bottom, right, top in screen pixels
    glm::vec2 tileSize{0.0f};     // Tiled: one picture's size in screen pixels

    // Text.
    std::string text;
    float fontSize = 14.0f;  // in screen pixels (the canvas scale applied)
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;

    // Effects.
    float grayscale = 0.0f;  // 0 none .. 1 fully grey
    UIShinyParams shiny;

    // Soft masks above cut the graphic to clipRect (screen pixels) and fade it over clipSoftness pixels
    // inside the rectangle's edges; pointers outside the rectangle miss it.
    bool clipped = false;
    Rect clipRect;
    glm::vec2 clipSoftness{0.0f};

    // For pointer events.
    bool raycastTarget = true;
    bool blocksRaycasts = true;  // canvas groups above allow it
    bool interactable = true;    // canvas groups above allow it

    bool Contains(glm::vec2 screenPoint) const;
};

}  // namespace Engine::UI
