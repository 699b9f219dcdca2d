#pragma once
// FloatTexture: a picture of straight-alpha RGBA floats that the CPU brush shaders read and write.
// Texel (x, y) covers texture coordinates [x/w, (x+1)/w] x [y/h, (y+1)/h]: row 0 is v = 0, the bottom,
// as texture coordinates of meshes run. Sampling is bilinear with the edges clamped.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {
class Texture;
struct Image;
}  // namespace Engine

namespace Marlow::Trellis::ScratchAndPaint {

// A block of texels: columns [x0, x1) and rows [y0, y1).
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    TexelRect Union(const TexelRect& other) const;
    TexelRect Intersect(const TexelRect& other) const;
    bool operator==(const TexelRect&) const = default;
};

class FloatTexture {
public:
    FloatTexture() = default;
    FloatTexture(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int width() const { return w; }
    int height() const { return h; }
    TexelRect Bounds() const { return {0, 0, w, h}; }

    glm::vec4& At(int x, int y) { return texels[static_cast<std::size_t>(y) * w + x]; }
    const glm::vec4& At(int x, int y) const { return texels[static_cast<std::size_t>(y) * w + x]; }
    // Bilinear, edges clamped; an empty texture reads as transparent black.
    glm::vec4 Sample(glm::vec2 uv) const;
    // The centre of texel (x, y) in texture coordinates.
    glm::vec2 TexelCenter(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f) / static_cast<float>(w), (static_cast<float>(y) + 0.5f) / static_cast<float>(h)};
    }
    // The texels whose centres lie in the box [min, max] of texture coordinates, within the texture.
    TexelRect TexelsCovering(glm::vec2 min, glm::vec2 max) const;

    void Fill(const glm::vec4& value, const TexelRect& region);
    const std::vector<glm::vec4>& Texels() const { return texels; }

    // Straight 8-bit pixels (rows top first) as floats, turned so row 0 is the bottom.
    static FloatTexture FromImage(const Engine::Image& image);
    // The pixels of a picture or a code texture. An unreadable or undecodable one gives an empty texture
    // and `problem` says why, naming it.
    static FloatTexture FromTexture(const Engine::Texture& texture, std::string& problem);
    // The region of this texture written into `image` (same size), as 8-bit straight RGBA, rows top first.
    void WriteTo(Engine::Image& image, const TexelRect& region) const;

private:
    int w = 0, h = 0;
    std::vector<glm::vec4> texels;
};

}  // namespace Marlow::Trellis::ScratchAndPaint
