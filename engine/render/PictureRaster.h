#pragma once
// RasterisePicture: the pixels of a picture file at a raster size. An SVG is rasterised at that size,
// read from the raster cache when it holds this file's content at that size and written to it when not;
// a PNG decodes at its own size (the size is ignored, and the cache: a PNG is its own raster).
//
// Touches no engine state and logs nothing, so it runs on worker threads; what went wrong comes back in
// the result for the caller to log.
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RasterCache.h"
#include "engine/render/Texture.h"

namespace Engine {

struct PictureRaster {
    std::optional<Image> image;
    // After TrimTransparentBorder: the whole raster's size and where `image` (its visible part) sits in it.
    glm::ivec2 fullSize{0};
    glm::ivec2 visibleAt{0};
    bool nothingVisible = false;  // every texel is transparent (`image` keeps one)
    bool fromCache = false;
    std::vector<std::string> warnings;  // a damaged cache file deleted, a raster that could not be stored
    std::string error;                  // why there is no image, naming the file
};

// `cache` may be null (no cache).
PictureRaster RasterisePicture(const std::string& path, glm::ivec2 size, RasterCache* cache);

// Cuts the fully transparent border off the image, keeping one transparent texel around what shows so
// that filtering at its edge reads what it read before. Layered art is drawn at the whole picture's size
// with little of it visible; the kept part is what needs uploading and drawing. Cuts nothing unless it
// saves a quarter of the texels.
void TrimTransparentBorder(PictureRaster& raster);

}  // namespace Engine
