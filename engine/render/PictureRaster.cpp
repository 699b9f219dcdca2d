/*
 * Loads a picture file into tightly packed RGBA pixels and can then cut its transparent border. An
 * SVG is read whole into memory first, because its bytes serve twice: their hash makes the cache
 * key, and on a miss the same bytes are rasterised. Cache trouble ends up in warnings and never
 * costs the picture; only a file that cannot be read or decoded sets error. TrimTransparentBorder
 * is a separate step on the finished result, so the cache holds untrimmed rasters.
 */
#include "engine/render/PictureRaster.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Engine {
namespace {

bool IsSvgPath(const std::string& path) {
    return path.size() >= 4 && (path.compare(path.size() - 4, 4, ".svg") == 0 || path.compare(path.size() - 4, 4, ".SVG") == 0);
}

// Takes ownership of the surface and frees it on every path, also when the conversion fails; a
// null surface gives no image.
std::optional<Image> ToImage(SDL_Surface* loaded) {
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32 ? loaded
                                                                          : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because pitch, the bytes from row to row, may be larger than
        // width * 4.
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
    // Reads straight from bytes without a copy, so bytes has to outlive rw.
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

void TrimTransparentBorder(PictureRaster& raster) {
    if (!raster.image) return;
    Image& image = *raster.image;
    raster.fullSize = {image.width, image.height};
    raster.visibleAt = {0, 0};
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return;
    // Starts as an inside-out box; x1 still at -1 after the scan means that no texel had any
    // alpha.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.Pixel(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x)
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) {
        raster.nothingVisible = true;
        // One texel stays so that the image is not empty; fullSize still tells the original size.
        image = Image{1, 1, std::vector<std::uint8_t>(4, 0)};
        return;
    }
    x0 = std::max(0, x0 - 1);
    y0 = std::max(0, y0 - 1);
    x1 = std::min(image.width - 1, x1 + 1);
    y1 = std::min(image.height - 1, y1 + 1);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Compares texel counts, in long long so the products cannot overflow. Of 100x100, a box of
    // 80x90 is cut out (28800 against 30000), while 80x95 (30400) leaves the image whole and
    // visibleAt at zero.
    if (static_cast<long long>(w) * h * 4 > static_cast<long long>(image.width) * image.height * 3) return;
    Image kept{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
    for (int y = 0; y < h; ++y)
        std::copy_n(image.Pixel(x0, y0 + y), static_cast<std::size_t>(w) * 4, kept.Pixel(0, y));
    image = std::move(kept);
    raster.visibleAt = {x0, y0};
}

}  // namespace Engine
