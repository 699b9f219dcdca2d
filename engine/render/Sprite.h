#pragma once
// Sprite: a picture to draw: a rectangle of a texture with a pivot, drawn at pixelsPerUnit texture
// pixels per world unit.
//
// A picture file (".svg", ".png") loads as one Sprite covering the whole picture, and a Sprite is a
// Texture, so the same file can be used wherever a sprite or a texture is asked for (a tile's picture,
// a girl's face texture). A sprite made in code may instead cut its rect from another texture.
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace Engine {

class Sprite : public Texture {
public:
    // A picture file of the given design size as a sprite over all of it, pivot at the centre.
    Sprite(std::string path, int width, int height, float pixelsPerUnit = 100.0f);
    // Reads the file's size from its header; throws std::runtime_error naming the file when it is
    // missing or broken.
    static std::unique_ptr<Sprite> FromFile(const std::string& path, float pixelsPerUnit = 100.0f);
    // A sprite cut from another texture (rect in that texture's pixels).
    static std::unique_ptr<Sprite> Create(const Ref<Texture>& source, const Rect& rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    Rect rect;                      // in texture pixels, origin bottom left
    glm::vec2 pivot{0.5f, 0.5f};    // normalised within rect
    float pixelsPerUnit = 100.0f;
    // The frame a sliced picture keeps at its size while its middle stretches: left, bottom, right and
    // top widths in texture pixels (zero: no frame).
    glm::vec4 border{0.0f};

    // The texture drawn: the source it was cut from, or this picture itself. Null when the source died.
    const Texture* texture() const { return source.IsUnset() ? this : source.Get(); }
    // Size in world units at scale 1.
    glm::vec2 size() const;
    // rect as a fraction of texture() (u right, v up), for drawing.
    Rect uvRect() const;

private:
    Sprite(std::string name, const Ref<Texture>& source);
    Ref<Texture> source;
};

}  // namespace Engine
