/*
 * Converts pictures between 8-bit rows stored top first and float texels stored bottom first, and
 * does the rectangle arithmetic that limits work to part of a picture. FromTexture checks a
 * texture before reading its pixels and passes them to FromImage; WriteTo is the way back. Fill
 * and WriteTo clip their region to the bounds before touching texels, so a caller may pass a
 * rectangle that overhangs the picture.
 */
#include "Trellis/ScratchAndPaint/FloatTexture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Texture.h"

namespace Marlow::Trellis::ScratchAndPaint {

TexelRect TexelRect::Union(const TexelRect& other) const {
    // An empty rectangle still has corners: without these two checks, {} joined with {10, 10, 12,
    // 12} would stretch to {0, 0, 12, 12}.
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(x0, other.x0), std::min(y0, other.y0), std::max(x1, other.x1), std::max(y1, other.y1)};
}

TexelRect TexelRect::Intersect(const TexelRect& other) const {
    TexelRect r{std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
    // Columns [0, 4) and [6, 8) give x0 = 6 and x1 = 4. Such inverted results become {}, so empty
    // intersections compare equal.
    return r.Empty() ? TexelRect{} : r;
}

// Negative sizes become 0 and leave no texels. The texel count is computed from w and h, which
// works because they are declared before texels and so are initialised first.
FloatTexture::FloatTexture(int width, int height, glm::vec4 fill)
    : w(std::max(0, width)), h(std::max(0, height)), texels(static_cast<std::size_t>(w) * h, fill) {}

glm::vec4 FloatTexture::Sample(glm::vec2 uv) const {
    if (texels.empty()) return glm::vec4(0.0f);
    // A NaN would pass through the clamps below and make the conversion to int undefined, so
    // non-finite coordinates read from the corner (0, 0).
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y)) uv = glm::vec2(0.0f);
    // The half-texel shift puts whole numbers on texel centres: with w = 4, u = 0.5 gives 1.5, an
    // even blend of texels 1 and 2, while u = 0 gives -0.5 and is clamped to texel 0.
    const float fx = std::clamp(uv.x * static_cast<float>(w) - 0.5f, 0.0f, static_cast<float>(w - 1));
    const float fy = std::clamp(uv.y * static_cast<float>(h) - 0.5f, 0.0f, static_cast<float>(h - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    // In the last column or row the neighbour is the texel itself, so the blend stays inside the
    // picture.
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    const glm::vec4 bottom = glm::mix(At(x0, y0), At(x1, y0), tx);
    const glm::vec4 top = glm::mix(At(x0, y1), At(x1, y1), tx);
    return glm::mix(bottom, top, ty);
}

TexelRect FloatTexture::TexelsCovering(glm::vec2 min, glm::vec2 max) const {
    // Texel x has its centre at (x + 0.5) / w: the first centre at or past min, the last at or before max.
    auto first = [](float at, int size) {
        // With size 4, a box from 0.25 to 0.75 gives ceil(0.5) = 1 here and floor(2.5) + 1 = 3 in
        // last: texels 1 and 2, with centres 0.375 and 0.625. Clamping before the cast keeps huge
        // coordinates within int range.
        const float f = std::ceil(at * static_cast<float>(size) - 0.5f);
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(size)));
    };
    auto last = [](float at, int size) {
        const float f = std::floor(at * static_cast<float>(size) - 0.5f) + 1.0f;
        return static_cast<int>(std::clamp(f, 0.0f, static_cast<float>(size)));
    };
    if (!std::isfinite(min.x) || !std::isfinite(min.y) || !std::isfinite(max.x) || !std::isfinite(max.y)) return {};
    TexelRect r{first(min.x, w), first(min.y, h), last(max.x, w), last(max.y, h)};
    return r.Empty() ? TexelRect{} : r;
}

void FloatTexture::Fill(const glm::vec4& value, const TexelRect& region) {
    const TexelRect r = region.Intersect(Bounds());
    for (int y = r.y0; y < r.y1; ++y) std::fill(&At(r.x0, y), &At(r.x0, y) + (r.x1 - r.x0), value);
}

FloatTexture FloatTexture::FromImage(const Engine::Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    FloatTexture out(image.width, image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The rows are flipped here: y = 0 reads the image's last row.
            const std::uint8_t* p = image.Pixel(x, image.height - 1 - y);
            out.At(x, y) = glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
        }
    return out;
}

FloatTexture FloatTexture::FromTexture(const Engine::Texture& texture, std::string& problem) {
    const std::string name = texture.path().empty() ? texture.GetName() : texture.path();
    if (!texture.isReadable) {
        problem = "Texture '" + name + "' is not readable";
        return {};
    }
    // A brush reads pictures as floats, 16 bytes a texel: a picture beyond a layer's largest size is a
    // content mistake, not something to allocate gigabytes for.
    constexpr int Largest = 4096;
    if (texture.width() > Largest || texture.height() > Largest) {
        problem = "Texture '" + name + "' is " + std::to_string(texture.width()) + " x " + std::to_string(texture.height()) +
                  " pixels; a brush reads pictures of at most " + std::to_string(Largest) + " a side";
        return {};
    }
    std::optional<Engine::Image> pixels = texture.ReadPixels();
    if (!pixels || pixels->width <= 0 || pixels->height <= 0) {
        problem = "Texture '" + name + "' has no pixels that could be read";
        return {};
    }
    // Success leaves `problem` as it was, so a message there means failure only if the caller
    // passed it in empty.
    return FromImage(*pixels);
}

void FloatTexture::WriteTo(Engine::Image& image, const TexelRect& region) const {
    // An image of another size is left untouched.
    if (image.width != w || image.height != h || image.rgba.size() != static_cast<std::size_t>(w) * h * 4) return;
    const TexelRect r = region.Intersect(Bounds());
    for (int y = r.y0; y < r.y1; ++y) {
        std::uint8_t* row = image.Pixel(0, h - 1 - y);
        for (int x = r.x0; x < r.x1; ++x) {
            glm::vec4 c = At(x, y);
            // Adding 0.5 makes the later truncation round to nearest: 0.5 becomes 128, and 1
            // becomes 255.5, which still truncates to 255.
            for (int i = 0; i < 4; ++i) c[i] = c[i] >= 0.0f ? std::min(c[i], 1.0f) * 255.0f + 0.5f : 0.0f;  // NaN too
            std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            p[0] = static_cast<std::uint8_t>(c.r);
            p[1] = static_cast<std::uint8_t>(c.g);
            p[2] = static_cast<std::uint8_t>(c.b);
            p[3] = static_cast<std::uint8_t>(c.a);
        }
    }
}

}  // namespace Marlow::Trellis::ScratchAndPaint
