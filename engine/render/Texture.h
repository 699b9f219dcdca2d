#pragma once
// Texture: a picture asset. A texture from a file knows its path and its design size (read from the
// file header, so headless runs never decode pictures); the window's backend rasterises it when it is
// first drawn. A texture made in code carries its pixels. Picture files load as Sprites (Sprite.h),
// which are textures.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

// Straight (not premultiplied) RGBA, 8 bits a channel, rows top first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    std::uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

class Texture : public Object {
public:
    // A texture of a picture file (".png" or ".svg") of the given design size.
    Texture(std::string path, int width, int height);
    // A texture of pixels made in code.
    Texture(std::string name, Image pixels);

    const std::string& path() const { return filePath; }
    int width() const { return size[0]; }
    int height() const { return size[1]; }
    bool isVector() const { return vector; }  // SVG: rasterised at the size it is drawn

    // False hides the pixels from ReadPixels (as for a texture the game must not read back).
    bool isReadable = true;

    // The picture's pixels at its design size: decoded from the file on each call, or the pixels of a
    // code texture. Empty when unreadable; a file that does not decode logs an error naming it.
    std::optional<Image> ReadPixels() const;

    // Pixels of a code texture; replacing them bumps version() so the backend uploads them again.
    const std::shared_ptr<const Image>& pixels() const { return codePixels; }
    void SetPixels(Image image);
    std::uint32_t version() const { return pixelVersion; }

protected:
    // Neither file nor pixels: a sprite cut from another texture.
    explicit Texture(std::string name) : Object(std::move(name)) {}

private:
    std::string filePath;
    int size[2] = {0, 0};
    bool vector = false;
    std::shared_ptr<const Image> codePixels;
    std::uint32_t pixelVersion = 0;
};

}  // namespace Engine
