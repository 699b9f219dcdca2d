#include "engine/render/PictureRaster.h"

#include <SDL_image.h>

#include <fstream>
#include <iterator>

namespace Engine {
namespace {

bool IsSvgPath(const std::string& path) {
    return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

std::optional<Image> ToImage(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded
                                                                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(row, row + static_cast<std::ptrdiff_t>(rgba->w) * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace

PictureRaster RasterisePicture(const std::string& path, glm::ivec2 size, RasterCache* cache) {
    PictureRaster result;
    if (!IsSvgPath(path)) {
        result.image = ToImage(IMG_Load(path.c_str()));
        if (!result.image) result.error = "Picture '" + path + "' could not be drawn: " + IMG_GetError();
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    if (bytes.empty()) {
        result.error = "Picture '" + path + "' could not be drawn: the file cannot be read or is empty";
        return result;
    }
    const RasterKey key{path, size, RasterCache::Hash(bytes.data(), bytes.size())};
    if (cache) {
        RasterCache::Lookup found = cache->Load(key);
        if (!found.problem.empty()) result.warnings.push_back(std::move(found.problem));
        if (found.image) {
            result.image = std::move(found.image);
            result.fromCache = true;
            return result;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, size.x, size.y) : nullptr;
    if (rw) SDL_RWclose(rw);
    result.image = ToImage(surface);
    if (!result.image) {
        result.error = "Picture '" + path + "' could not be drawn: " + IMG_GetError();
        return result;
    }
    std::string problem;
    if (cache && !cache->Store(key, *result.image, problem) && !problem.empty()) result.warnings.push_back(std::move(problem));
    return result;
}

}  // namespace Engine
