/*
 * Makes textures from a picture file or from pixels built in code, and hands their pixels back on
 * request. A file texture keeps just its path and given size, so ReadPixels decodes it again on
 * each call. A code texture answers with a copy of its shared image.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace Engine {
namespace {
bool IsSvg(const std::string& path) {
    return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}
}  // namespace

// The base is built before the members, so the name is taken from path before path is moved.
Texture::Texture(std::string path, int width, int height)
    : Object(std::filesystem::path(path).stem().string()), filePath(std::move(path)), size{width, height} {
    vector = IsSvg(filePath);
}

Texture::Texture(std::string name, Image image) : Object(std::move(name)) {
    SetPixels(std::move(image));
}

void Texture::SetPixels(Image image) {
    size[0] = image.width;
    size[1] = image.height;
    // A new shared image replaces the old one, so holders of the previous pixels keep them
    // unchanged.
    codePixels = std::make_shared<const Image>(std::move(image));
    ++pixelVersion;
}

std::optional<Image> Texture::ReadPixels() const {
    if (!isReadable) return std::nullopt;
    if (codePixels) return *codePixels;
    SDL_Surface* loaded = IMG_Load(filePath.c_str());
    if (!loaded) {
        Log::Error("Picture '" + filePath + "' could not be decoded: " + IMG_GetError(), this);
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Picture '" + filePath + "' could not be converted: " + SDL_GetError(), this);
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // SDL may pad rows (pitch above w * 4), so each is copied separately into the packed
        // image.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Engine
