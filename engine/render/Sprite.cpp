/*
 * Makes sprites that cover a whole picture or cut a rect from another texture, and turns that rect
 * into world size and texture fractions.
 */
#include "engine/render/Sprite.h"

#include "engine/render/ImageSize.h"

namespace Engine {

Sprite::Sprite(std::string path, int width, int height, float ppu) : Texture(std::move(path), width, height) {
    rect = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    pixelsPerUnit = ppu;
}

Sprite::Sprite(std::string name, const Ref<Texture>& src) : Texture(std::move(name)), source(src) {}

std::unique_ptr<Sprite> Sprite::FromFile(const std::string& path, float ppu) {
    ImageSize s = ReadImageSize(path);
    return std::make_unique<Sprite>(path, s.width, s.height, ppu);
}

std::unique_ptr<Sprite> Sprite::Create(const Ref<Texture>& src, const Rect& r, glm::vec2 p, float ppu) {
    // The constructor is private, out of reach of std::make_unique.
    std::unique_ptr<Sprite> sprite(new Sprite(src ? src->GetName() : std::string("Sprite"), src));
    sprite->rect = r;
    sprite->pivot = p;
    sprite->pixelsPerUnit = ppu;
    return sprite;
}

glm::vec2 Sprite::size() const {
    // A zero or negative density counts as 100, so a rect 200 pixels wide is 2 units.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return rect.size() / ppu;
}

Rect Sprite::uvRect() const {
    const Texture* t = texture();
    // The whole texture stands in when there is none or it has no size, which avoids dividing by
    // zero.
    if (!t || t->width() <= 0 || t->height() <= 0) return Rect{0, 0, 1, 1};
    float w = static_cast<float>(t->width()), h = static_cast<float>(t->height());
    return Rect{rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Engine
